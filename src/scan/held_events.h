#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scan/file_sink.h"

namespace trawl {

// What a scan tells its sink, kept as bytes: a scan that runs ahead of the
// output writes its events here, and they are told to the real sink once
// every file before it is printed. Appending costs no allocation once the
// string has grown.
void holdBegin(std::string& held, std::string_view name);
void holdHit(std::string& held, std::string_view line, int64_t lineNumber);
void holdNote(std::string& held, std::string_view text);
void holdHostError(std::string& held, std::string_view error);
void holdEnd(std::string& held, bool stopped);

// Tells the sink the events held, in order; lineBase is added to every
// hit's line number (the lines of a file before the part that was scanned).
void tellHeld(std::string_view held, FileSink& sink, int64_t lineBase);

}  // namespace trawl
