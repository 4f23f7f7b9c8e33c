#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/run_settings.h"
#include "scan/file_sink.h"
#include "scan/paged_output.h"

namespace trawl {

// Prints what the scans of the files find, as the settings ask: the file
// header (at the file's start, or under /-EMPTY before its first hit), the
// hits plain or numbered, the count line of /C; counts the hits of the file
// and of the run. It keeps its buffer, so no hit allocates.
class HitWriter final : public FileSink {
 public:
  // The pager itself, not the output interface, so that no hit costs a
  // virtual call more than the sink's.
  HitWriter(const RunSettings& settings, Pager& output) : settings_(settings), output_(output) {}

  void beginFile(std::string_view name) override;
  void hit(std::string_view line, int64_t lineNumber) override;
  void note(std::string_view text) override;
  // One line on standard error: "trawl: ", the file's name, ": " and the error.
  void hostError(std::string_view error) override;
  void endFile(bool stopped) override;

  int64_t fileHits() const { return fileHits_; }
  int64_t totalHits() const { return totalHits_; }

 private:
  const RunSettings& settings_;
  Pager& output_;
  std::string name_;
  std::string header_;
  std::string numbered_;
  int64_t fileHits_ = 0;  // 64-bit, so that large files and trees count right
  int64_t totalHits_ = 0;
};

}  // namespace trawl
