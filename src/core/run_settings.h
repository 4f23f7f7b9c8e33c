#pragma once

#include <string>

namespace trawl {

// Every run-wide choice that the switches make. Written only while the run is
// initialised, read-only afterwards. Booleans print as -1 and 0 where the
// program writes them.
struct RunSettings {
  bool recurse = false;
  bool debug = false;
  bool filterOn = false;
  std::string filterFile;
  bool showHeader = true;
  bool countOnly = false;
  bool ignoreCase = false;
  bool numberLines = false;
  bool invert = false;
  // 0: never pause; -1 while parsing: one screen; otherwise lines per page.
  int pauseLines = 0;
  // End-of-run key wait: 0 always, 1 only when something was found, 2 never.
  int waitMode = 2;
  bool showEmpty = true;
  bool useColor = true;
  std::string fileSpec;
  // Names are the host's long names (/LFN) rather than DOS names.
  bool longNames = false;
  int attrInclude = 0;
  int attrExclude = 0;
};

// The value a boolean setting has where the program writes it.
inline int flagValue(bool on) { return on ? -1 : 0; }

}  // namespace trawl
