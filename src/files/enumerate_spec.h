#pragma once

#include <functional>
#include <string_view>

#include "core/flow.h"
#include "core/output.h"
#include "core/run_settings.h"
#include "core/usage_exit.h"
#include "platform/file_system.h"

namespace trawl {

// What is done with each selected file, given its full name in the view.
using FileAction = std::function<Flow(std::string_view fullName)>;

// Selects the files of the file specification and hands each to the action
// at the moment the directory search yields it: a plain or wildcard
// specification, "@listfile" or a parenthesised list, with every
// subdirectory depth first under /S, by the attribute masks of the settings.
// Writes a note when a top-level specification selects nothing, and the
// DEBUG lines. Stops when the action says so. A missing list file ends the
// run on the usage screen.
Flow enumerateSpec(FileSystem& fileSystem, Output& output, UsageExit& usage,
                   const RunSettings& settings, std::string_view fileSpec,
                   const FileAction& action);

}  // namespace trawl
