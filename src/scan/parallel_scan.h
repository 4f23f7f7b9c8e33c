#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/flow.h"
#include "core/output.h"
#include "core/run_settings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "scan/file_sink.h"
#include "scan/line_reader.h"
#include "scan/parallel_settings.h"
#include "scan/scan_file.h"
#include "scan/translate_bytes.h"
#include "search/query.h"

namespace trawl {

// What every scanning thread makes its own file scanner from.
struct ScannerParts {
  const RunSettings& settings;
  const Query& query;
  FileSystem& fileSystem;
  // Only asked whether standard output is redirected, which it is while
  // scans run on threads, so that no reader shows a progress display.
  Console& console;
  const Clock& clock;
  const std::optional<TranslationTable>& filterTable;
};

// The scans of the selected files on a pool of threads, printed as a scan of
// one file after another prints them. The files are opened where they are
// selected and queued with the notes and DEBUG lines of the selection, a
// bounded number ahead of the one being printed. Each scan keeps what it
// finds until the entries before it are printed, up to a bound, then waits;
// the entry at the head is printed as its scan goes on. All printing, and so
// every write to standard output and every early end of the run, happens on
// the thread that selects the files, which also watches for Escape.
class ParallelScan {
 public:
  // sink is told every file's scan in order, output takes the selection's
  // messages; keyboard and clock are for the Escape poll.
  ParallelScan(const ScannerParts& parts, const ParallelSettings& parallel, FileSink& sink,
               Output& output, Keyboard& keyboard);
  ~ParallelScan();
  ParallelScan(const ParallelScan&) = delete;
  ParallelScan& operator=(const ParallelScan&) = delete;

  // The output for the messages of the file selection: printed at once when
  // nothing is queued, else queued behind the files selected before them.
  Output& selectionOutput() { return selectionOutput_; }
  // Queues the scan of a selected file (null when it could not be opened)
  // and prints what is ready. A large file is cut into parts, scanned at
  // once, where its lines can be cut so (no line ranges, no filter). Stop
  // when Escape was pressed.
  Flow addFile(std::string_view name, std::unique_ptr<InputFile> file);
  // Prints all that is queued as the scans end. Stop when Escape was pressed.
  Flow finish();

 private:
  struct Entry;
  class HoldingSink;

  // Queues what the selection prints among the files.
  class SelectionOutput final : public Output {
   public:
    explicit SelectionOutput(ParallelScan& scan) : scan_(scan) {}
    void printLine(std::string_view text, TextOrigin origin) override;
    void print(std::string_view text, TextOrigin origin) override;
    void pagedLine(std::string_view text) override;
    void setColor(int foreground, int background) override;
    void errorLine(std::string_view text, ErrorWhen when) override;
    void showNow() override;

   private:
    ParallelScan& scan_;
  };

  // Hands the files selected since the last time to the scanning threads,
  // starting threads while there are fewer than files waiting.
  void handOver();
  void work(std::stop_token token);
  void wakePrinter();
  // Hands a full buffer of held events to the entry's queue, waiting while
  // the entry holds too much already.
  void pass(Entry& entry, std::string& held, const std::stop_token& token);
  // Queues one call of the selection's output, or makes it at once when
  // nothing is queued.
  template <typename Call>
  void addText(const Call& call);
  // Prints the entries from the head on as far as they are ready, waiting
  // while more than limit entries are queued.
  void printReady(size_t limit);
  void endPart(const Entry& part);
  // Stops every scan and prints the message of Escape.
  void stopForEscape();
  bool escapePressed();
  void stopScans();

  const ScannerParts parts_;
  const ParallelSettings parallel_;
  const bool splitAllowed_;
  const size_t threads_;
  const size_t mostQueued_;
  FileSink& sink_;
  Output& output_;
  Keyboard& keyboard_;
  // The scanner of the printing thread, for short files.
  const ReaderServices ownServices_;
  FileScanner ownScanner_;
  bool polled_ = false;
  uint64_t lastPoll_ = 0;
  bool stopped_ = false;
  // The file whose parts are printed: the lines of its parts printed, and
  // whether a part ended it.
  int64_t lineBase_ = 0;
  bool fileEnded_ = false;

  // The queue in printing order, and the files not yet handed over; only
  // the selecting thread changes them.
  std::deque<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> batch_;
  int64_t batchBytes_ = 0;
  SelectionOutput selectionOutput_{*this};

  std::mutex mutex_;
  // Under mutex_: the scans not yet taken, the threads waiting for one, and
  // whether the printing thread waits for the head.
  std::deque<Entry*> waiting_;
  size_t idle_ = 0;
  // Under mutex_: the bytes held by all entries, the scans waiting for room,
  // and printed buffers for the scans to use again.
  size_t heldBytes_ = 0;
  size_t roomWaits_ = 0;
  std::vector<std::string> spare_;
  std::atomic<bool> printerWaits_ = false;
  std::condition_variable workReady_;
  std::condition_variable roomReady_;
  std::condition_variable headRoom_;
  std::condition_variable headReady_;
  // Last, so that the threads end before anything they use.
  std::vector<std::jthread> workers_;
};

}  // namespace trawl
