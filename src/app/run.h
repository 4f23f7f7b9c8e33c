#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/run_settings.h"
#include "platform/platform.h"
#include "search/line_ranges.h"
#include "search/search_item.h"

namespace trawl {

// The counters of a run. 64-bit, so that large files and trees count right.
struct Counters {
  int64_t lineNumber = 0;  // the line just read in the current file
  int64_t fileHits = 0;    // hits in the current file
  int64_t totalHits = 0;   // hits over the whole run
};

using FilterTable = std::array<unsigned char, 256>;

// The state of one run, passed to the code that needs it: the settings, the
// compiled expression, the line ranges, the counters and the platform
// services.
struct Run {
  explicit Run(Platform& services) : platform(services) {}

  Platform& platform;
  RunSettings settings;
  SearchItems searchItems;
  LineRanges lineRanges;
  Counters counters;
  // The lookup table of a loaded filter file; none when no file was loaded.
  std::optional<FilterTable> filterTable;
  // The characters of the emblem while their shapes are in the display font.
  std::string logoText;
  // Lines written through the paged output since the last pause.
  int pageLineCount = 0;
};

}  // namespace trawl
