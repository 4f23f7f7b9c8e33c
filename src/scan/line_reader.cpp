#include "scan/line_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "search/byte_search.h"

namespace trawl {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr unsigned char kEndOfFileMark = 26;

// The keyboard is polled when 10 ms have passed since the last poll; the
// clock is read only when this much work (bytes, and a cost per call) has
// been done since it was last read.
constexpr uint64_t kPollInterval = 10;
constexpr int64_t kPollBudget = 64 * 1024;
constexpr int64_t kCallCost = 256;

int64_t offsetOf(const void* found, const char* base) {
  return static_cast<const char*>(found) - base;
}

}  // namespace

LineReader::LineReader(const ReaderServices& services,
                       const std::optional<TranslationTable>& filterTable, int64_t bufferSize)
    : services_(services),
      filterTable_(filterTable),
      bufferSize_(std::max(bufferSize, kMinimumBufferSize)),
      storage_(new char[bufferSize_ + kPageSize]),
      buffer_(storage_.get() +
              (kPageSize - reinterpret_cast<uintptr_t>(storage_.get()) % kPageSize)) {}

void LineReader::startPart(InputFile& file, FileSink& sink, const FilePart& part, int eolKind) {
  startReading(file, false, sink);
  positioned_ = true;
  // The window of a line before end reaches no further than the end of the
  // block that holds end's byte before it.
  if (part.end != INT64_MAX) {
    readEnd_ = std::min(fileLength_, blockEndAfter(part.end) + kPageSize);
  }
  if (part.begin == 0) return;
  setEndOfLineKind(eolKind);
  // The window as one pass has it when it reaches begin.
  const int64_t blockEnd = std::min(blockEndAfter(part.begin), fileLength_);
  bufferBase_ = part.begin / kPageSize * kPageSize;
  dataEnd_ = bufferBase_;
  consumed_ = part.begin;
  ensureData(blockEnd);
  bytesRead_ = std::min(blockEnd, dataEnd_);
  // Fewer bytes than asked for: the file shrank, and ends where its data ends.
  bytesLeft_ = dataEnd_ < blockEnd ? 0 : fileLength_ - blockEnd;
  windowEmpty_ = false;
}

void LineReader::startReading(InputFile& file, bool translate, FileSink& sink) {
  file_ = &file;
  sink_ = &sink;
  positioned_ = false;
  bytesRead_ = 0;
  consumed_ = 0;
  windowEmpty_ = true;
  eolKind_ = 0;
  eolLength_ = 1;
  eolChar_ = kCarriageReturn;

  translateOn_ = translate;
  if (translate) {
    translateTable_ = filterTable_ ? *filterTable_ : defaultTranslationTable();
  }
  marks_.clear();

  const Console& console = services_.console;
  onScreen_ = !console.stdoutIsRedirected();
  const bool progressShown = onScreen_ && console.cursorColumn() >= 2;
  progressRow_ = progressShown ? console.cursorRow() : 0;
  progressColumn_ = progressShown ? console.cursorColumn() : 0;
  pendingProgress_ = -1;

  polled_ = false;
  pollBudget_ = 0;
  budgetMark_ = 0;

  bufferBase_ = 0;
  dataEnd_ = 0;
  dataEnded_ = false;
  readFailed_ = false;

  fileLength_ = static_cast<int64_t>(file.length());
  // A length of 0 may be a file that the system makes up as it is read: the
  // first read tells whether it is empty.
  if (fileLength_ == 0) {
    fileLength_ = kUnknownLength;
    readEnd_ = fileLength_;
    if (!fetch() && !readFailed_) fileLength_ = 0;
  }
  readEnd_ = fileLength_;
  bytesLeft_ = fileLength_;
}

int LineReader::readNextLine(std::string_view& line) {
  int result = beginLines();
  if (result > 0) result = extractLine(line);
  showPendingProgress();
  return result;
}

int LineReader::beginLines() {
  if (fileLength_ == 0) {
    sink_->note("Empty file.  Skipping...");
    return kEmptyFile;
  }
  if (escapePressed()) return kEscapePressed;
  if (windowEmpty_) {
    const int result = refill();
    if (result != 0) {
      showPendingProgress();
      return result;
    }
  }
  return eolKind_;
}

std::string_view LineReader::lookahead() const {
  if (consumed_ >= dataEnd_) return {};
  return {at(consumed_), static_cast<size_t>(dataEnd_ - consumed_)};
}

// Adds the next block to the window. Returns 0 when it did; otherwise the
// result that ends the file.
int LineReader::refill() {
  markProgress();
  if (bytesLeft_ == 0) return endOfData();
  const int64_t blockLength = std::min(bytesLeft_, kBlockSize);
  ensureData(bytesRead_ + blockLength);
  // Fewer bytes than asked for: the file shrank, and ends where its data ends.
  const int64_t got = std::min(blockLength, dataEnd_ - bytesRead_);
  const int64_t rest = windowEmpty_ ? 0 : std::max<int64_t>(0, bytesRead_ - consumed_);
  consumed_ = bytesRead_ - rest;
  windowEmpty_ = false;
  if (rest + got >= kWindowLimit) {
    showPendingProgress();
    sink_->note("  (Warning...  No EOL within first 24000 characters.  Skipping...)");
    return kLineTooLong;
  }
  if (bytesRead_ == 0 && eolKind_ == 0) chooseEndOfLineKind(got);
  bytesRead_ += got;
  bytesLeft_ = got < blockLength ? 0 : bytesLeft_ - blockLength;
  return 0;
}

// The result once every line is taken: the end of the file, or the read
// error that came in its place, with its message.
int LineReader::endOfData() {
  if (!readFailed_) return -eolKind_;
  showPendingProgress();
  sink_->note("Read error.  Skipping rest of file...");
  return kReadError;
}

int endOfLineKindOf(std::string_view firstBlock) {
  const char* block = firstBlock.data();
  const size_t blockLength = firstBlock.size();
  const void* lf = std::memchr(block, kLineFeed, blockLength);
  const void* cr = std::memchr(block, kCarriageReturn, blockLength);
  const int64_t pLf = lf ? offsetOf(lf, block) + 1 : 0;
  const int64_t pCr = cr ? offsetOf(cr, block) + 1 : 0;
  if (pLf == 0 && pCr > 0) return 2;
  if (pCr == 0 && pLf > 0) return 3;
  if (pCr + 2 == pLf) return 6;
  if (pCr + 1 == pLf) return 1;
  if (pCr > pLf) return 3;
  if (pLf > pCr) return 2;
  return 4;
}

// Chooses the end-of-line kind from the first block, before it is
// translated, and translates what has been read so far.
void LineReader::chooseEndOfLineKind(int64_t blockLength) {
  setEndOfLineKind(endOfLineKindOf({at(0), static_cast<size_t>(blockLength)}));
  if (translateOn_) {
    // The end-of-line bytes survive translation.
    if (eolKind_ != 3) translateTable_[kCarriageReturn] = kCarriageReturn;
    if (eolKind_ == 1 || eolKind_ == 3 || eolKind_ == 6) translateTable_[kLineFeed] = kLineFeed;
    translateFetched(bufferBase_, dataEnd_);
  }
}

void LineReader::setEndOfLineKind(int kind) {
  eolKind_ = kind;
  eolChar_ = endOfLineByte(kind);
  eolLength_ = endOfLineLength(kind);
}

// Takes the next line from the window, refilling it as needed.
int LineReader::extractLine(std::string_view& line) {
  // Bytes of the line already searched before a refill are not searched again.
  int64_t searchFrom = consumed_;
  for (;;) {
    if (bytesLeft_ == 0 && consumed_ == bytesRead_ - 1 && isEndOfFileMark(consumed_)) {
      markProgress();
      return endOfData();
    }
    if (consumed_ >= bytesRead_ && bytesLeft_ == 0) {
      markProgress();
      return endOfData();
    }
    if (bytesRead_ - consumed_ <= eolLength_ && bytesLeft_ > 0) {
      if (const int result = refill()) return result;
      continue;
    }
    const char* start = at(consumed_);
    searchFrom = std::max(searchFrom, consumed_);
    const void* found = std::memchr(at(searchFrom), eolChar_, bytesRead_ - searchFrom);
    int64_t lineEnd = bytesRead_;
    int64_t next = bytesRead_;
    if (found) {
      lineEnd = searchFrom + offsetOf(found, at(searchFrom));
      // The whole end-of-line sequence is brought into the window first.
      if (lineEnd + eolLength_ > bytesRead_ && bytesLeft_ > 0) {
        searchFrom = lineEnd;
        if (const int result = refill()) return result;
        continue;
      }
      next = lineEnd + eolLength_;
    } else {
      if (bytesLeft_ > 0) {
        searchFrom = bytesRead_;
        if (const int result = refill()) return result;
        continue;
      }
      // A line cut short by a read error is not handed out.
      if (readFailed_) {
        consumed_ = bytesRead_;
        markProgress();
        return endOfData();
      }
      windowEmpty_ = true;
    }
    int64_t length = lineEnd - consumed_;
    if (length > 0 && isEndOfFileMark(lineEnd - 1)) --length;
    line = std::string_view(start, length);
    consumed_ = next;
    return eolKind_;
  }
}

bool LineReader::fetch() {
  if (dataEnded_ || dataEnd_ >= readEnd_) return false;
  // The bytes kept start on a page boundary, and reads end on one, so that
  // every read goes from a page of the file to a page of the buffer: the
  // system copies aligned pages fastest.
  const int64_t keepFrom = std::min(consumed_, dataEnd_) / kPageSize * kPageSize;
  if (keepFrom > bufferBase_) {
    std::memmove(buffer_, at(keepFrom), dataEnd_ - keepFrom);
    bufferBase_ = keepFrom;
    marks_.erase(marks_.begin(), std::lower_bound(marks_.begin(), marks_.end(), keepFrom));
  }
  const int64_t room = bufferSize_ - (dataEnd_ - bufferBase_);
  if (room <= 0) return false;
  int64_t wanted = std::min(room, readEnd_ - dataEnd_);
  const int64_t pageEnd = (dataEnd_ + wanted) / kPageSize * kPageSize;
  if (dataEnd_ + wanted < fileLength_ && pageEnd > dataEnd_) wanted = pageEnd - dataEnd_;
  const std::span<char> into(at(dataEnd_), static_cast<size_t>(wanted));
  const size_t got = positioned_ ? file_->readAt(dataEnd_, into) : file_->read(into);
  if (got < static_cast<size_t>(wanted) && !file_->readError().empty()) {
    readFailed_ = true;
    dataEnded_ = true;
  }
  if (got == 0) {
    dataEnded_ = true;
    return false;
  }
  const int64_t from = dataEnd_;
  dataEnd_ += static_cast<int64_t>(got);
  if (eolKind_ != 0) translateFetched(from, dataEnd_);
  return true;
}

void LineReader::ensureData(int64_t end) {
  while (dataEnd_ < end && fetch()) {
  }
}

void LineReader::translateFetched(int64_t from, int64_t to) {
  if (!translateOn_) return;
  const char* start = at(from);
  const size_t size = static_cast<size_t>(to - from);
  for (const void* mark = std::memchr(start, kEndOfFileMark, size); mark;) {
    const int64_t offset = offsetOf(mark, start);
    marks_.push_back(from + offset);
    mark = std::memchr(start + offset + 1, kEndOfFileMark, size - offset - 1);
  }
  translateBytes({at(from), size}, translateTable_);
}

// The mark is recognised on the byte as it was before translation.
bool LineReader::isEndOfFileMark(int64_t offset) const {
  if (translateOn_) return std::binary_search(marks_.begin(), marks_.end(), offset);
  return static_cast<unsigned char>(*at(offset)) == kEndOfFileMark;
}

int64_t LineReader::lineStartAtOrBefore(int64_t offset) const {
  // A line end at e starts a line at e + eolLength.
  const int64_t searchEnd = std::min(offset, dataEnd_) - eolLength_ + 1;
  if (searchEnd <= consumed_) return consumed_;
  const char* start = at(consumed_);
  const char* last = findLastByte(start, searchEnd - consumed_, eolChar_);
  if (!last) return consumed_;
  int64_t lineEnd = consumed_ + (last - start);
  if (eolLength_ > 1) lineEnd = lastLineEndFrom(lineEnd, searchEnd);
  return lineEnd + eolLength_;
}

// With a sequence of two or three bytes an end-of-line byte may be one that
// a line end before it skips. Goes back along the end-of-line bytes that
// stand too close together to a first one, which certainly ends a line, and
// from there cuts lines forward as the reader does, up to searchEnd.
int64_t LineReader::lastLineEndFrom(int64_t candidate, int64_t searchEnd) const {
  int64_t lineEnd = candidate;
  for (;;) {
    const int64_t from = std::max(consumed_, lineEnd - (eolLength_ - 1));
    const char* before = findLastByte(at(from), lineEnd - from, eolChar_);
    if (!before) break;
    lineEnd = from + (before - at(from));
  }
  for (;;) {
    const int64_t from = lineEnd + eolLength_;
    if (from >= searchEnd) break;
    const void* next = std::memchr(at(from), eolChar_, searchEnd - from);
    if (!next) break;
    lineEnd = from + offsetOf(next, at(from));
  }
  return lineEnd;
}

// The number of lines from the line start from to the line start to.
int64_t LineReader::countLines(int64_t from, int64_t to) const {
  const char* start = at(from);
  const size_t size = static_cast<size_t>(to - from);
  const char pair[2] = {eolChar_, eolChar_};
  // Every end-of-line byte ends a line, unless one may be skipped by another.
  if (eolLength_ == 1 ||
      (eolLength_ == 2 &&
       std::string_view(start, size).find(std::string_view(pair, 2)) == std::string_view::npos)) {
    return static_cast<int64_t>(countByte(start, size, eolChar_));
  }
  int64_t count = 0;
  for (int64_t offset = from; offset < to;) {
    const void* found = std::memchr(at(offset), eolChar_, to - offset);
    if (!found) break;
    ++count;
    offset += offsetOf(found, at(offset)) + eolLength_;
  }
  return count;
}

int LineReader::skipLinesTo(int64_t target, int64_t* lineCount) {
  if (escapePressed()) return kEscapePressed;
  while (consumed_ < target) {
    // Lines that end before this point are cut without a refill or an end
    // test, so they can be passed over in one step.
    const int64_t plainEnd = bytesLeft_ > 0 ? bytesRead_ - eolLength_ - 1 : bytesRead_ - 1;
    const int64_t jump = lineStartAtOrBefore(std::min(target, plainEnd));
    if (jump > consumed_) {
      if (lineCount) *lineCount += countLines(consumed_, jump);
      consumed_ = jump;
      // Short of the target, the next line reaches past plainEnd: it is
      // taken as readNextLine takes it.
      if (consumed_ >= target) break;
    }
    std::string_view line;
    const int result = extractLine(line);
    if (result <= 0) {
      showPendingProgress();
      return result;
    }
    if (lineCount) ++*lineCount;
  }
  return eolKind_;
}

bool LineReader::escapePressed() {
  pollBudget_ -= kCallCost + std::max<int64_t>(0, consumed_ - budgetMark_);
  budgetMark_ = consumed_;
  if (polled_ && pollBudget_ > 0) return false;
  pollBudget_ = kPollBudget;
  const uint64_t now = services_.clock.milliseconds();
  if (polled_ && now - lastPoll_ < kPollInterval) return false;
  polled_ = true;
  lastPoll_ = now;
  // Hits found so far show on a terminal while the scan goes on.
  if (onScreen_ && now - lastFlush_ >= kPollInterval) {
    services_.console.flushToScreen();
    lastFlush_ = now;
  }
  if (services_.keyboard.pollKey() != kEscapeKey) return false;
  showPendingProgress();
  if (progressColumn_ != 0) sink_->note("");
  sink_->note("Escape pressed.  Aborting...");
  return true;
}

// A refill or the end shows the progress display. It is written before the
// next thing that is written, so that displays with nothing written between
// them, which would overwrite each other, are written once.
void LineReader::markProgress() {
  if (progressColumn_ != 0 && fileLength_ != kUnknownLength) pendingProgress_ = bytesRead_;
}

void LineReader::showPendingProgress() {
  if (pendingProgress_ < 0) return;
  const double percent = 100.0 * static_cast<double>(pendingProgress_) / fileLength_;
  pendingProgress_ = -1;
  char text[16];
  std::snprintf(text, sizeof text, "(%3ld%%)", std::lround(percent));
  Console& console = services_.console;
  const bool useColor = services_.useColor;
  console.moveCursor(progressRow_, progressColumn_);
  if (useColor) console.setColor(9, 0);
  console.write(text, TextOrigin::kOwn);
  if (useColor) console.setColor(7, 0);
}

}  // namespace trawl
