#pragma once

#include <string>
#include <vector>

namespace trawl {

struct Run;

// The three pages of the usage screen. The banner holds logoText.
std::vector<std::string> usagePageOne(const std::string& logoText);
std::vector<std::string> usagePageTwo();
std::vector<std::string> usagePageThree();

// Writes the usage screen, pausing after the first two pages, and ends the
// run with status 255.
[[noreturn]] void showUsage(Run& run);

}  // namespace trawl
