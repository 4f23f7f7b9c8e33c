#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trawl {

class InputFile;
class Output;

// Hands the lines of a text file of settings (the initialization file, a
// filter file, a list file) one at a time to take, until the end of the file
// or until take answers false. A read error ends the file with "Read error.
// Skipping rest of file..." and the host's error on standard error. A line
// longer than DosTextReader::kLineLimit ends the run with one line on
// standard error and status 255.
void readSettingsLines(InputFile& file, std::string_view dosName, Output& output,
                       const std::function<bool(const std::string& line)>& take);

}  // namespace trawl
