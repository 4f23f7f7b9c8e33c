#include "files/enumerate_spec.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "files/attr_spec.h"
#include "files/extfspec.h"
#include "files/match_name83.h"
#include "files/rinstr.h"
#include "files/settings_file.h"
#include "platform/long_name_match.h"

namespace trawl {
namespace {

// The directory search asks for ordinary, read-only, hidden, system and
// archive entries, and for directories too when it recurses.
constexpr int kFileEntries = kArchive | kSystem | kHidden | kReadOnly;
constexpr int kAllEntries = kFileEntries | kDirectory;

// One enumeration of the run's file specification, with the count of files
// selected and one search record per depth of the recursion.
class Enumeration {
 public:
  Enumeration(FileSystem& fileSystem, Output& output, UsageExit& usage, const RunSettings& settings,
              const FileAction& action)
      : fileSystem_(fileSystem),
        output_(output),
        usage_(usage),
        settings_(settings),
        action_(action) {}

  // A specification that resolution finds malformed, here or where a list
  // entry was resolved, selects nothing; the note names the text built.
  Flow enumerateSpec(int depth, const std::string& spec, int listChannel, bool malformed);

 private:
  Flow enumerateListFile(const std::string& spec);
  Flow enumerateList(const std::string& spec);
  // One entry of a list, as its own depth-0 enumeration.
  Flow enumerateEntry(std::string_view entry);
  Flow searchDirectory(int depth, const std::string& resolved, int listChannel);
  bool isOnBranch(const FileIdentity& directory, int depth) const;
  // Whether the entry found matches the final part of the specification, as
  // the recursive search applies it to each file.
  bool namesMatch(const std::string& pattern, const SearchRecord& record) const;
  void writeNote(const std::string& name);
  // Says on standard error that a name without wildcards names nothing, where
  // standard output is not the terminal that shows the note.
  void reportMissingName(const std::string& name);
  void reportUnlistedDirectory(const std::string& directory, int result);

  FileSystem& fileSystem_;
  Output& output_;
  UsageExit& usage_;
  const RunSettings& settings_;
  const FileAction& action_;
  int64_t filesSelected_ = 0;
  std::deque<SearchRecord> searchRecords_;
};

Flow Enumeration::enumerateSpec(int depth, const std::string& spec, int listChannel,
                                bool malformed) {
  if (depth == 0) filesSelected_ = 0;
  if (settings_.debug) {
    output_.printLine("DEBUG:  Scanning " + spec + (settings_.recurse ? " /S " : " /-S "));
  }
  std::string noteName;
  bool plainName = false;
  if (listChannel != 0 && !spec.empty() && spec[0] == '@') {
    if (enumerateListFile(spec) == Flow::kStop) return Flow::kStop;
    noteName = spec;
  } else if (listChannel != 0 && !spec.empty() && spec[0] == '(') {
    if (enumerateList(spec) == Flow::kStop) return Flow::kStop;
  } else if (malformed) {
    noteName = spec;
    plainName = true;
  } else {
    const ResolvedSpec resolved = EXTFSPEC(fileSystem_, spec, "");
    noteName = resolved.text;
    plainName = true;
    if (resolved.specStatus != kSpecMalformed &&
        searchDirectory(depth, resolved.text, listChannel) == Flow::kStop) {
      return Flow::kStop;
    }
  }
  if (depth + filesSelected_ == 0) {
    writeNote(noteName);
    if (plainName) reportMissingName(noteName);
  }
  return Flow::kGoOn;
}

Flow Enumeration::enumerateListFile(const std::string& spec) {
  const std::string listName = resolveSpec(fileSystem_, spec.substr(1));
  const std::unique_ptr<InputFile> file = fileSystem_.openForReading(listName);
  if (!file) usage_.failWith("Could not find @listfile referenced as " + spec);
  filesSelected_ = 0;
  Flow flow = Flow::kGoOn;
  readSettingsLines(*file, listName, output_, [this, &flow](const std::string& line) {
    if (settings_.debug) output_.printLine("DEBUG: @ line: " + line);
    if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') return true;
    flow = enumerateEntry(line);
    return flow == Flow::kGoOn;
  });
  return flow;
}

Flow Enumeration::enumerateList(const std::string& spec) {
  std::string_view remaining =
      spec.size() < 2 ? "" : std::string_view(spec).substr(1, spec.size() - 2);
  filesSelected_ = 0;
  while (!remaining.empty()) {
    const size_t space = remaining.find(' ');
    const std::string_view entry = remaining.substr(0, space);
    remaining = space == std::string_view::npos ? "" : remaining.substr(space + 1);
    if (enumerateEntry(entry) == Flow::kStop) return Flow::kStop;
  }
  return Flow::kGoOn;
}

Flow Enumeration::enumerateEntry(std::string_view entry) {
  const ResolvedSpec resolved = EXTFSPEC(fileSystem_, entry, "");
  if (enumerateSpec(0, resolved.text, 0, resolved.specStatus == kSpecMalformed) == Flow::kStop) {
    return Flow::kStop;
  }
  ++filesSelected_;
  return Flow::kGoOn;
}

Flow Enumeration::searchDirectory(int depth, const std::string& resolved, int listChannel) {
  const int cut = RINSTR(resolved, "\\");
  const std::string directoryPart = resolved.substr(0, cut);
  const std::string pattern = resolved.substr(cut);
  if (searchRecords_.size() <= static_cast<size_t>(depth)) searchRecords_.resize(depth + 1);
  SearchRecord& record = searchRecords_[depth];
  int result = settings_.recurse ? fileSystem_.findFirst(record, directoryPart + "*.*", kAllEntries)
                                 : fileSystem_.findFirst(record, resolved, kFileEntries);
  if (settings_.recurse) reportUnlistedDirectory(directoryPart, result);
  for (; result == kFound; result = fileSystem_.findNext(record)) {
    const std::string& name = record.entryName;
    const int attribute = record.entryAttribute;
    if (settings_.recurse && (attribute & kDirectory) != 0) {
      // Hidden and system directories are entered too; a directory already
      // being searched higher up this branch (a link cycle) is not.
      if (name == "." || name == ".." || isOnBranch(record.entryIdentity, depth)) continue;
      if (enumerateSpec(depth + 1, directoryPart + name + "\\" + pattern, listChannel, false) ==
          Flow::kStop) {
        return Flow::kStop;
      }
      continue;
    }
    if (!attributesSelect(settings_.attrInclude, settings_.attrExclude, attribute)) continue;
    if (settings_.recurse && !namesMatch(pattern, record)) continue;
    ++filesSelected_;
    if (action_(directoryPart + name) == Flow::kStop) return Flow::kStop;
  }
  return Flow::kGoOn;
}

bool Enumeration::isOnBranch(const FileIdentity& directory, int depth) const {
  for (int d = 0; d <= depth; ++d) {
    if (searchRecords_[d].directoryIdentity == directory) return true;
  }
  return false;
}

bool Enumeration::namesMatch(const std::string& pattern, const SearchRecord& record) const {
  if (!fileSystem_.longNames()) return matchName83(pattern, record.entryName);
  return matchLongName(pattern, record.entryName) || matchLongName(pattern, record.entryDosName);
}

void Enumeration::writeNote(const std::string& name) {
  if (settings_.useColor) output_.setColor(4, 0);
  output_.printLine("NOTE:  Nothing found for " + name);
  if (settings_.useColor) output_.setColor(7, 0);
}

void Enumeration::reportMissingName(const std::string& name) {
  if (holdsWildcard(name)) return;
  SearchRecord record;
  if (fileSystem_.findFirst(record, name, kAllEntries) == kFound) return;
  output_.errorLine("trawl: no such file: " + name, ErrorWhen::kAwayFromTerminal);
}

// A directory that cannot be listed is skipped; only standard error says so.
void Enumeration::reportUnlistedDirectory(const std::string& directory, int result) {
  const char* reason = nullptr;
  switch (result) {
    case kAccessDenied:
      reason = "access denied";
      break;
    case kTooManyOpenFiles:
      reason = "too many open files";
      break;
    case kInsufficientMemory:
      reason = "not enough memory";
      break;
    case kGeneralFailure:
      reason = "device error";
      break;
    default:
      return;
  }
  output_.errorLine("trawl: cannot list directory " + directory + " (" + reason + "), skipped",
                    ErrorWhen::kAlways);
}

}  // namespace

Flow enumerateSpec(FileSystem& fileSystem, Output& output, UsageExit& usage,
                   const RunSettings& settings, std::string_view fileSpec,
                   const FileAction& action) {
  Enumeration enumeration(fileSystem, output, usage, settings, action);
  return enumeration.enumerateSpec(0, std::string(fileSpec), 2, false);
}

}  // namespace trawl
