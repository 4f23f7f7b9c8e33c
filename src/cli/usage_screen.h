#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trawl {

struct Run;

// The three pages of the usage screen. The banner holds logoText.
std::vector<std::string> usagePageOne(const std::string& logoText);
std::vector<std::string> usagePageTwo();
std::vector<std::string> usagePageThree();

// Writes the message that the run is abandoned for, when there is one, then
// the usage screen, pausing after the first two pages, and ends the run with
// the status. Where standard output is not the terminal, which then does not
// show the message, it goes to standard error too, as "trawl: message".
[[noreturn]] void showUsage(Run& run, std::string_view message = {}, int status = 255);

}  // namespace trawl
