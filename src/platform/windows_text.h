#pragma once

#include <string>
#include <string_view>

namespace trawl {

// Conversions between the UTF-8 that TRAWL handles and the UTF-16 of the
// Windows services. Bytes that are no valid UTF-8 become U+FFFD.
std::wstring wideOf(std::string_view utf8);
std::string utf8Of(std::wstring_view wide);

// A host path made ready for the file services: long paths allowed, so that
// no path is cut.
std::wstring extendedPath(std::string_view hostPath);

}  // namespace trawl
