#pragma once

#include <string_view>

namespace trawl {

// The line end that TRAWL writes after each of its lines: CR LF on Windows,
// as the DOS program wrote it; a line feed on POSIX.
#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

}  // namespace trawl
