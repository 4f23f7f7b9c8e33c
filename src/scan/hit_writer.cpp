/*
 * Prints one file's events as they come and adds up its hits. beginFile must come first, since it
 * sets the name, the header and the zero count that the later calls rely on; endFile then adds the
 * file's count to the total.
 */
#include "scan/hit_writer.h"

#include <charconv>

namespace trawl {

void HitWriter::beginFile(std::string_view name) {
  name_.assign(name);
  header_.assign("--------- ");
  header_.append(name);
  fileHits_ = 0;
  if (settings_.showHeader && settings_.showEmpty) {
    output_.pagedLine("");
    if (!settings_.countOnly) output_.pagedLine(header_);
  }
}

void HitWriter::hit(std::string_view line, int64_t lineNumber) {
  // Must be tested before the count goes up, as a count of 0 marks the first hit.
  if (settings_.showHeader && !settings_.showEmpty && fileHits_ == 0) {
    output_.pagedLine("");
    if (!settings_.countOnly) output_.pagedLine(header_);
  }
  ++fileHits_;
  if (settings_.countOnly) return;
  if (!settings_.numberLines) {
    output_.pagedLine(line);
    return;
  }
  // Enough for any 64-bit number, which takes at most 20 characters with its sign.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, lineNumber).ptr;
  numbered_.assign("[");
  numbered_.append(digits, end);
  numbered_.append("]");
  numbered_.append(line);
  output_.pagedLine(numbered_);
}

void HitWriter::note(std::string_view text) { output_.printLine(text); }

void HitWriter::hostError(std::string_view error) {
  output_.errorLine("trawl: " + name_ + ": " + std::string(error), ErrorWhen::kAlways);
}

void HitWriter::endFile(bool stopped) {
  // A stopped file gets no count line, and its hits stay out of the total.
  if (stopped) return;
  if (settings_.countOnly && (fileHits_ > 0 || settings_.showEmpty)) {
    output_.pagedLine(header_ + ": " + std::to_string(fileHits_));
  }
  totalHits_ += fileHits_;
  output_.showNow();
}

}  // namespace trawl
