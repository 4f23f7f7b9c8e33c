#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "scan/file_parts.h"
#include "scan/file_sink.h"
#include "scan/translate_bytes.h"

namespace trawl {

// What the reader uses besides the file: the console for the progress
// display (in colour when useColor), the keyboard and the clock for the
// Escape poll.
struct ReaderServices {
  Console& console;
  Keyboard& keyboard;
  const Clock& clock;
  bool useColor;
};

// Results of readNextLine besides the end-of-line kinds 1, 2, 3, 4 and 6,
// which deliver a line, and their negatives, which end the file.
inline constexpr int kEmptyFile = 0;
inline constexpr int kEscapePressed = -27;
inline constexpr int kLineTooLong = -100;
inline constexpr int kReadError = -101;

// The end-of-line kind a file's first block (at most 12000 bytes) gives it:
// 1 CR LF, 2 CR, 3 LF, 6 CR and two bytes, 4 none found (CR); and the byte a
// kind cuts lines at and the length of its sequence.
int endOfLineKindOf(std::string_view firstBlock);
inline char endOfLineByte(int kind) { return kind == 3 ? '\n' : '\r'; }
inline int endOfLineLength(int kind) { return kind == 1 ? 2 : kind == 6 ? 3 : 1; }

// Turns one open file into lines. The lines are those of a reader that
// takes the file in blocks of 12000 bytes into a window and gives up on a
// line when the window reaches 24000 bytes: the end-of-line kind comes from
// the first block, a refill shows the progress display, a line is cut at
// the kind's first byte and the rest of its sequence is skipped. A file is
// read up to the length it had when it was opened; one that tells the length
// 0 is read until a read gives nothing, with no percentage in the progress
// display. A read error ends the file with a message. The bytes
// themselves are read in large blocks, and the window is kept as two
// offsets into them, so what the window decides costs nothing per line.
//
// Two ways to take lines: readNextLine one at a time, or, for a scan that
// looks for needles over many lines at once, beginLines, then lookahead and
// skipLinesTo between readNextLine calls. Both give the same lines, results
// and messages. Lines and lookahead stay valid until the next call.
class LineReader {
 public:
  static constexpr int64_t kBlockSize = 12000;
  static constexpr int64_t kWindowLimit = 24000;
  static constexpr int64_t kDefaultBufferSize = 256 * 1024;
  static constexpr int64_t kPageSize = 4096;
  // A refill needs the rest of the window (under 24000 bytes) and a block,
  // and the buffer keeps up to a page more before the window.
  static constexpr int64_t kMinimumBufferSize = kWindowLimit + kBlockSize + kPageSize;

  // filterTable is the lookup table of a loaded filter file; without one
  // the filter uses the default table.
  LineReader(const ReaderServices& services, const std::optional<TranslationTable>& filterTable,
             int64_t bufferSize = kDefaultBufferSize);

  // Resets the reader for a file just opened for reading; translate is the
  // run's filterOn. The reader's messages about the file go to sink.
  void startReading(InputFile& file, bool translate, FileSink& sink);
  // Resets the reader for a part of a file, cut by cutIntoParts, read by
  // offset: the reader stands as one pass over the file with the end-of-line
  // kind given stands when it reaches the part's begin, and reads no further
  // than the lines before the part's end need. Not translated.
  void startPart(InputFile& file, FileSink& sink, const FilePart& part, int eolKind);

  // The next line, without its end-of-line sequence, translated when the
  // filter is on. Returns the end-of-line kind when a line is delivered,
  // minus the kind at the end of the file, kEmptyFile, kEscapePressed,
  // kLineTooLong or kReadError (after telling the sink its message).
  int readNextLine(std::string_view& line);

  // The first line request without taking a line: the empty-file test, the
  // keyboard poll, the first block. A positive result (the end-of-line kind)
  // means lines may follow; otherwise it is the result that ends the file.
  int beginLines();
  // The file's bytes from the next line's start (position) on, as far as
  // they have been read; translated when the filter is on.
  std::string_view lookahead() const;
  int64_t position() const { return consumed_; }
  // Reads more of the file behind the lookahead; false when the buffer has
  // no room left or the file no more bytes.
  bool extendLookahead() { return fetch(); }
  // Whether the lookahead holds every byte left in the file.
  bool lookaheadReachesEnd() const { return dataEnded_ || dataEnd_ >= fileLength_; }
  // The start of the last line that begins at or before offset, which lies
  // within the lookahead.
  int64_t lineStartAtOrBefore(int64_t offset) const;
  // Takes the lines from position up to the line start target as
  // readNextLine calls would, without handing them out, and adds their
  // number to lineCount unless it is null. Returns the end-of-line kind when
  // target is reached, else the result that ended the file.
  int skipLinesTo(int64_t target, int64_t* lineCount);

 private:
  int refill();
  int endOfData();
  int extractLine(std::string_view& line);
  void chooseEndOfLineKind(int64_t blockLength);
  void setEndOfLineKind(int kind);
  bool fetch();
  void ensureData(int64_t end);
  void translateFetched(int64_t from, int64_t to);
  bool isEndOfFileMark(int64_t offset) const;
  int64_t lastLineEndFrom(int64_t candidate, int64_t searchEnd) const;
  int64_t countLines(int64_t from, int64_t to) const;
  bool escapePressed();
  void markProgress();
  void showPendingProgress();
  static int64_t blockEndAfter(int64_t offset) {
    return (offset + kBlockSize - 1) / kBlockSize * kBlockSize;
  }
  char* at(int64_t offset) const { return buffer_ + (offset - bufferBase_); }

  ReaderServices services_;
  std::optional<TranslationTable> filterTable_;
  InputFile* file_ = nullptr;
  FileSink* sink_ = nullptr;
  bool positioned_ = false;  // read by offset

  // The window, as offsets in the file. A file that tells no length counts
  // as one of kUnknownLength bytes that ends early.
  static constexpr int64_t kUnknownLength = INT64_MAX;
  int64_t fileLength_ = 0;
  int64_t bytesRead_ = 0;  // the window ends here
  int64_t bytesLeft_ = 0;
  int64_t consumed_ = 0;  // the first unconsumed byte of the window
  bool windowEmpty_ = true;

  int eolKind_ = 0;
  int eolLength_ = 1;
  char eolChar_ = '\r';

  bool translateOn_ = false;
  TranslationTable translateTable_{};
  // Offsets of the bytes that were the end-of-file mark before translation.
  std::vector<int64_t> marks_;

  int progressRow_ = 0;
  int progressColumn_ = 0;        // 0: no progress display for this file
  int64_t pendingProgress_ = -1;  // bytesRead of a display not yet written

  bool polled_ = false;
  uint64_t lastPoll_ = 0;
  // Whether standard output is the console, and when the output for it was
  // last flushed at a poll, over files. Redirected output is not touched,
  // so that readers on several threads can share the console.
  bool onScreen_ = false;
  uint64_t lastFlush_ = 0;
  int64_t pollBudget_ = 0;
  int64_t budgetMark_ = 0;

  // The bytes read: buffer_, page-aligned in storage_, holds the file from
  // bufferBase_ (a page boundary) to dataEnd_.
  int64_t bufferSize_;
  std::unique_ptr<char[]> storage_;
  char* buffer_;
  int64_t bufferBase_ = 0;
  int64_t dataEnd_ = 0;
  bool dataEnded_ = false;   // the file gave no more bytes before its length
  bool readFailed_ = false;  // and that was a read error
  int64_t readEnd_ = 0;      // no byte from here on is read
};

}  // namespace trawl
