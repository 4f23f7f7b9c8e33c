#include "scan/parallel_scan.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "scan/file_parts.h"
#include "scan/held_events.h"
#include "scan/line_reader.h"
#include "scan/scan_file.h"

namespace trawl {
namespace {

// A scan passes on what it holds in buffers of about this size, and waits
// while its entry holds this much that is not printed yet.
// The scans ahead of the head together hold no more than kHeldBytes, the
// head no more than kHeadBytes, before they wait for the printing thread.
constexpr size_t kPassBytes = 256 * 1024;
constexpr size_t kHeldBytes = 16 << 20;
constexpr size_t kHeadBytes = 2 << 20;
// Buffers printed are kept for the scans to pass on the next ones in.
constexpr size_t kSpareBuffers = 16;
// At most this much goes with a scan's end, outside the bounds above.
constexpr size_t kLastBytes = 4096;
// Entries queued per scanning thread, so that short files keep every thread
// busy while the head is printed.
constexpr size_t kQueuedPerThread = 4;
constexpr size_t kLeastQueued = 16;
// A file shorter than this is scanned on the printing thread when nothing
// is queued before it; under /V, which prints nearly every line and so
// keeps the printing thread busier than any scan, every file is.
constexpr int64_t kInlineBytes = 256 * 1024;
// The selected files are handed to the scanning threads in batches, so that
// short files do not wake a thread each: this many files, or files of this
// many bytes.
constexpr size_t kBatchFiles = 16;
constexpr int64_t kBatchBytes = 256 * 1024;
// The keyboard is polled when this many milliseconds have passed.
constexpr uint64_t kPollInterval = 10;
constexpr std::chrono::milliseconds kWaitSlice(kPollInterval);

// The keyboard of a scanning thread: its one key is Escape, once the thread
// is asked to stop, so that the reader's own poll ends the scan.
class StopKeyboard final : public Keyboard {
 public:
  explicit StopKeyboard(std::stop_token token) : token_(std::move(token)) {}
  std::optional<Key> pollKey() override {
    if (token_.stop_requested()) return kEscapeKey;
    return std::nullopt;
  }
  void discardKeys() override {}
  std::optional<Key> waitForKey() override { return std::nullopt; }

 private:
  std::stop_token token_;
};

// The sink of a scan on the printing thread whose turn has not come: keeps
// the events until it comes.
class KeepingSink final : public FileSink {
 public:
  KeepingSink(std::string& kept, bool countOnly) : kept_(kept), countOnly_(countOnly) {}
  void beginFile(std::string_view name) override { holdBegin(kept_, name); }
  void hit(std::string_view line, int64_t lineNumber) override {
    holdHit(kept_, countOnly_ ? std::string_view() : line, lineNumber);
  }
  void note(std::string_view text) override { holdNote(kept_, text); }
  void hostError(std::string_view error) override { holdHostError(kept_, error); }
  void endFile(bool stopped) override { holdEnd(kept_, stopped); }

 private:
  std::string& kept_;
  const bool countOnly_;
};

}  // namespace

// An entry of the printing queue: calls of the selection's output, or the
// scan of a file and what it found so far.
struct ParallelScan::Entry {
  std::vector<std::function<void(Output&)>> texts;
  bool isText = false;

  std::string name;
  std::shared_ptr<InputFile> file;  // the scanning threads' once taken
  // A part of a file cut into parts: the cut, the part's index, and what the
  // part's scan gives back (its line count and the reader's last result).
  std::shared_ptr<const FileParts> cut;
  size_t part = 0;
  int64_t lineCount = 0;
  int result = 0;
  // Under mutex_: the events passed on during the scan and not yet printed.
  std::deque<std::string> passed;
  size_t heldBytes = 0;
  bool isHead = false;
  bool waitsForRoom = false;
  // Scanned on the printing thread and kept whole, its start among its events.
  bool kept = false;
  std::atomic<bool> anyPassed = false;
  // Written by the scanning thread before done is set: the last events, and
  // what the scan threw.
  std::string last;
  std::exception_ptr error;
  std::atomic<bool> done = false;
};

// The sink of the scans of a scanning thread: keeps the events of the file
// being scanned and passes them on in buffers. Its own buffer is kept from
// file to file.
class ParallelScan::HoldingSink final : public FileSink {
 public:
  HoldingSink(ParallelScan& scan, const std::stop_token& token)
      : scan_(scan), token_(token), countOnly_(scan.parts_.settings.countOnly) {
    held_.reserve(kPassBytes + 1024);
  }

  void startEntry(Entry& entry) { entry_ = &entry; }
  // The printing thread tells the file's start itself when the file comes
  // to the head, so that its header is out as soon as in a scan of one file
  // after another (an interrupted run keeps it).
  void beginFile(std::string_view) override {}
  void hit(std::string_view line, int64_t lineNumber) override {
    // A count prints no line.
    holdHit(held_, countOnly_ ? std::string_view() : line, lineNumber);
    if (held_.size() >= kPassBytes) passHeld();
  }
  void note(std::string_view text) override { holdNote(held_, text); }
  void hostError(std::string_view error) override { holdHostError(held_, error); }
  void endFile(bool stopped) override { holdEnd(held_, stopped); }

  void passHeld() {
    scan_.pass(*entry_, held_, token_);
    held_.clear();
    held_.reserve(kPassBytes + 1024);
  }
  // The events held at the end go with the end, unless they are many.
  void keepLast() {
    if (held_.size() > kLastBytes) passHeld();
    entry_->last = held_;
    held_.clear();
  }

 private:
  ParallelScan& scan_;
  const std::stop_token& token_;
  const bool countOnly_;
  Entry* entry_ = nullptr;
  std::string held_;
};

void ParallelScan::SelectionOutput::printLine(std::string_view text, TextOrigin origin) {
  scan_.addText([text = std::string(text), origin](Output& to) { to.printLine(text, origin); });
}

void ParallelScan::SelectionOutput::print(std::string_view text, TextOrigin origin) {
  scan_.addText([text = std::string(text), origin](Output& to) { to.print(text, origin); });
}

void ParallelScan::SelectionOutput::pagedLine(std::string_view text) {
  scan_.addText([text = std::string(text)](Output& to) { to.pagedLine(text); });
}

void ParallelScan::SelectionOutput::setColor(int foreground, int background) {
  scan_.addText([=](Output& to) { to.setColor(foreground, background); });
}

void ParallelScan::SelectionOutput::errorLine(std::string_view text, ErrorWhen when) {
  scan_.addText([text = std::string(text), when](Output& to) { to.errorLine(text, when); });
}

void ParallelScan::SelectionOutput::showNow() {
  scan_.addText([](Output& to) { to.showNow(); });
}

ParallelScan::ParallelScan(const ScannerParts& parts, const ParallelSettings& parallel,
                           FileSink& sink, Output& output, Keyboard& keyboard)
    : parts_(parts),
      parallel_(parallel),
      splitAllowed_(!parts.settings.filterOn && !parts.settings.invert &&
                    parts.query.lineRanges.ranges.empty()),
      threads_(static_cast<size_t>(parallel.threads)),
      mostQueued_(std::max(kLeastQueued, kQueuedPerThread * threads_)),
      sink_(sink),
      output_(output),
      keyboard_(keyboard),
      ownServices_{parts.console, keyboard, parts.clock, parts.settings.useColor},
      ownScanner_(parts.settings, parts.query, parts.fileSystem, ownServices_, parts.filterTable) {}

ParallelScan::~ParallelScan() { stopScans(); }

template <typename Call>
void ParallelScan::addText(const Call& call) {
  if (stopped_) return;
  if (entries_.empty()) {
    call(output_);
    return;
  }
  if (!entries_.back()->isText) {
    entries_.push_back(std::make_unique<Entry>());
    entries_.back()->isText = true;
  }
  entries_.back()->texts.emplace_back(call);
  printReady(SIZE_MAX);
}

Flow ParallelScan::addFile(std::string_view name, std::unique_ptr<InputFile> file) {
  if (stopped_) return Flow::kStop;
  if (!file || file->length() < kInlineBytes || parts_.settings.invert) {
    // Handing it over would cost more than its scan: scanned here, straight
    // to the sink when everything before it is printed, as in a scan of one
    // file after another, else kept until its turn.
    if (entries_.empty()) {
      if (ownScanner_.scanOpenedFile(name, file.get(), sink_) == Flow::kStop) {
        stopScans();
        stopped_ = true;
      }
      return stopped_ ? Flow::kStop : Flow::kGoOn;
    }
    auto entry = std::make_unique<Entry>();
    KeepingSink keeping(entry->last, parts_.settings.countOnly);
    if (ownScanner_.scanOpenedFile(name, file.get(), keeping) == Flow::kStop) {
      stopForEscape();
      return Flow::kStop;
    }
    entry->kept = true;
    entry->done = true;
    entries_.push_back(std::move(entry));
    printReady(mostQueued_);
    return stopped_ ? Flow::kStop : Flow::kGoOn;
  }
  batchBytes_ += file ? static_cast<int64_t>(file->length()) : 0;
  std::shared_ptr<const FileParts> cut;
  if (file && splitAllowed_ && static_cast<int64_t>(file->length()) >= parallel_.splitBytes) {
    if (std::optional<FileParts> parts = cutIntoParts(*file, parallel_.partBytes)) {
      cut = std::make_shared<const FileParts>(std::move(*parts));
    }
  }
  const std::shared_ptr<InputFile> shared(std::move(file));
  const size_t count = cut ? cut->parts.size() : 1;
  for (size_t index = 0; index < count; ++index) {
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->file = shared;
    entry->cut = cut;
    entry->part = index;
    batch_.push_back(entry.get());
    entries_.push_back(std::move(entry));
  }
  if (batch_.size() >= kBatchFiles || batchBytes_ >= kBatchBytes) handOver();
  printReady(mostQueued_);
  return stopped_ ? Flow::kStop : Flow::kGoOn;
}

Flow ParallelScan::finish() {
  printReady(0);
  return stopped_ ? Flow::kStop : Flow::kGoOn;
}

void ParallelScan::handOver() {
  if (batch_.empty()) return;
  size_t wake = 0;
  size_t start = 0;
  {
    const std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.end(), batch_.begin(), batch_.end());
    wake = std::min(idle_, batch_.size());
    start = std::min(batch_.size() - wake, threads_ - workers_.size());
  }
  batch_.clear();
  batchBytes_ = 0;
  for (size_t i = 0; i < start; ++i) {
    workers_.emplace_back([this](std::stop_token token) { work(std::move(token)); });
  }
  if (wake == 1) workReady_.notify_one();
  if (wake > 1) workReady_.notify_all();
}

void ParallelScan::work(std::stop_token token) {
  StopKeyboard keyboard(token);
  const ReaderServices services{parts_.console, keyboard, parts_.clock, false};
  FileScanner scanner(parts_.settings, parts_.query, parts_.fileSystem, services,
                      parts_.filterTable);
  HoldingSink sink(*this, token);
  for (;;) {
    Entry* entry = nullptr;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      workReady_.wait(lock, [&] { return token.stop_requested() || !waiting_.empty(); });
      --idle_;
      if (token.stop_requested()) return;
      entry = waiting_.front();
      waiting_.pop_front();
    }
    sink.startEntry(*entry);
    try {
      if (entry->cut) {
        entry->result = scanner.scanPart(entry->name, *entry->file, *entry->cut, entry->part, sink,
                                         entry->lineCount);
      } else {
        scanner.scanOpenedFile(entry->name, entry->file.get(), sink);
      }
      sink.keepLast();
    } catch (...) {
      entry->error = std::current_exception();
    }
    entry->file.reset();
    entry->done = true;
    wakePrinter();
  }
}

void ParallelScan::wakePrinter() {
  if (!printerWaits_) return;
  const std::lock_guard lock(mutex_);
  headReady_.notify_one();
}

// The buffer goes to the entry, and a spare one, if any, takes its place.
// A scan that has to wait waits until half the bound is free, so that the
// printing thread does not wake it for each buffer it prints.
void ParallelScan::pass(Entry& entry, std::string& held, const std::stop_token& token) {
  {
    std::unique_lock lock(mutex_);
    if (entry.heldBytes >= kHeadBytes || (!entry.isHead && heldBytes_ >= kHeldBytes)) {
      entry.waitsForRoom = true;
      const auto roomAgain = [&] {
        return token.stop_requested() ||
               (entry.heldBytes < kHeadBytes / 2 && (entry.isHead || heldBytes_ < kHeldBytes / 2));
      };
      if (entry.isHead) {
        headRoom_.wait(lock, roomAgain);
      } else {
        ++roomWaits_;
        roomReady_.wait(lock, roomAgain);
        --roomWaits_;
      }
      entry.waitsForRoom = false;
    }
    if (token.stop_requested()) return;
    entry.heldBytes += held.size();
    heldBytes_ += held.size();
    entry.passed.push_back(std::move(held));
    entry.anyPassed = true;
    held = std::string();
    if (!spare_.empty()) {
      held = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  wakePrinter();
}

void ParallelScan::printReady(size_t limit) {
  while (!entries_.empty() && !stopped_) {
    if (escapePressed()) {
      stopForEscape();
      return;
    }
    Entry& head = *entries_.front();
    if (head.isText) {
      for (const auto& text : head.texts) text(output_);
      entries_.pop_front();
      continue;
    }
    const bool done = head.done;
    if (!head.isHead && !head.kept && (!head.cut || head.part == 0)) sink_.beginFile(head.name);
    if (!head.isHead || head.anyPassed) {
      std::deque<std::string> passed;
      bool headWaits = false;
      bool othersWait = false;
      {
        const std::lock_guard lock(mutex_);
        // A scan that waited as one ahead of the head waits among the others.
        othersWait = head.waitsForRoom && !head.isHead;
        headWaits = head.waitsForRoom && head.isHead;
        head.isHead = true;
        passed.swap(head.passed);
        head.anyPassed = false;
        heldBytes_ -= head.heldBytes;
        head.heldBytes = 0;
        othersWait = othersWait || (roomWaits_ > 0 && heldBytes_ < kHeldBytes / 2);
      }
      if (headWaits) headRoom_.notify_all();
      if (othersWait) roomReady_.notify_all();
      if (!fileEnded_) {
        for (const std::string& held : passed) tellHeld(held, sink_, lineBase_);
      }
      if (!passed.empty()) {
        const std::lock_guard lock(mutex_);
        for (std::string& held : passed) {
          if (spare_.size() >= kSpareBuffers) break;
          held.clear();
          spare_.push_back(std::move(held));
        }
      }
      if (!passed.empty() && !done) continue;
    }
    if (done) {
      if (!fileEnded_) tellHeld(head.last, sink_, lineBase_);
      if (head.error) std::rethrow_exception(head.error);
      if (head.cut) endPart(head);
      entries_.pop_front();
      continue;
    }
    if (entries_.size() <= limit) return;
    // The scans wait for nothing the printing thread does not hand over.
    handOver();
    std::unique_lock lock(mutex_);
    printerWaits_ = true;
    headReady_.wait_for(lock, kWaitSlice, [&] { return head.done || head.anyPassed; });
    printerWaits_ = false;
  }
}

// A part that ended the file (a line too long, the file shorter than it was)
// ends it for the parts after it too: what they found is dropped.
void ParallelScan::endPart(const Entry& part) {
  const bool last = part.part + 1 == part.cut->parts.size();
  if (!fileEnded_) {
    lineBase_ += part.lineCount;
    if (last || part.result <= 0) {
      sink_.endFile(false);
      fileEnded_ = true;
    }
  }
  if (last) {
    lineBase_ = 0;
    fileEnded_ = false;
  }
}

void ParallelScan::stopForEscape() {
  stopScans();
  stopped_ = true;
  sink_.note("Escape pressed.  Aborting...");
}

bool ParallelScan::escapePressed() {
  const uint64_t now = parts_.clock.milliseconds();
  if (polled_ && now - lastPoll_ < kPollInterval) return false;
  polled_ = true;
  lastPoll_ = now;
  return keyboard_.pollKey() == kEscapeKey;
}

// The waits of the scans watch the stop themselves rather than through the
// stop token's callbacks, whose waking up hangs now and then with the
// threads of the Windows build; the stop is told under the lock, so that no
// scan misses it.
void ParallelScan::stopScans() {
  {
    const std::lock_guard lock(mutex_);
    for (std::jthread& worker : workers_) worker.request_stop();
  }
  workReady_.notify_all();
  roomReady_.notify_all();
  headRoom_.notify_all();
  for (std::jthread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

}  // namespace trawl
