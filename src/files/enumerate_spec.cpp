#include "files/enumerate_spec.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "app/run.h"
#include "cli/usage_screen.h"
#include "files/attr_spec.h"
#include "files/dos_text_reader.h"
#include "files/extfspec.h"
#include "files/match_name83.h"
#include "files/rinstr.h"
#include "platform/long_name_match.h"
#include "scan/paged_output.h"

namespace trawl {
namespace {

// The directory search asks for ordinary, read-only, hidden, system and
// archive entries, and for directories too when it recurses.
constexpr int kFileEntries = kArchive | kSystem | kHidden | kReadOnly;
constexpr int kAllEntries = kFileEntries | kDirectory;

constexpr int kGoOn = -1;
constexpr int kStop = 0;

// One enumeration of the run's file specification, with the count of files
// selected and one search record per depth of the recursion.
class Enumeration {
 public:
  Enumeration(Run& run, const FileAction& action)
      : run_(run), fileSystem_(run.platform.fileSystem), action_(action) {}

  // A specification that resolution finds malformed, here or where a list
  // entry was resolved, selects nothing; the note names the text built.
  int enumerateSpec(int depth, const std::string& spec, int listChannel, bool malformed);

 private:
  int enumerateListFile(const std::string& spec);
  int enumerateList(const std::string& spec);
  // One entry of a list, as its own depth-0 enumeration.
  int enumerateEntry(std::string_view entry);
  int searchDirectory(int depth, const std::string& resolved, int listChannel);
  bool isOnBranch(const FileIdentity& directory, int depth) const;
  // Whether the entry found matches the final part of the specification, as
  // the recursive search applies it to each file.
  bool namesMatch(const std::string& pattern, const SearchRecord& record) const;
  void writeNote(const std::string& name);

  Run& run_;
  FileSystem& fileSystem_;
  const FileAction& action_;
  int64_t filesSelected_ = 0;
  std::deque<SearchRecord> searchRecords_;
};

int Enumeration::enumerateSpec(int depth, const std::string& spec, int listChannel,
                               bool malformed) {
  if (depth == 0) filesSelected_ = 0;
  const RunSettings& settings = run_.settings;
  if (settings.debug) {
    printLine(run_, "DEBUG:  Scanning " + spec + (settings.recurse ? " /S " : " /-S "));
  }
  std::string noteName;
  if (listChannel != 0 && !spec.empty() && spec[0] == '@') {
    if (enumerateListFile(spec) == kStop) return kStop;
    noteName = spec;
  } else if (listChannel != 0 && !spec.empty() && spec[0] == '(') {
    if (enumerateList(spec) == kStop) return kStop;
  } else if (malformed) {
    noteName = spec;
  } else {
    const ResolvedSpec resolved = EXTFSPEC(fileSystem_, spec, "");
    noteName = resolved.text;
    if (resolved.specStatus != kSpecMalformed &&
        searchDirectory(depth, resolved.text, listChannel) == kStop) {
      return kStop;
    }
  }
  if (depth + filesSelected_ == 0) writeNote(noteName);
  return kGoOn;
}

int Enumeration::enumerateListFile(const std::string& spec) {
  const std::string listName = resolveSpec(fileSystem_, spec.substr(1));
  const std::unique_ptr<InputFile> file = fileSystem_.openForReading(listName);
  if (!file) {
    printLine(run_, "Could not find @listfile referenced as " + spec);
    showUsage(run_);
  }
  filesSelected_ = 0;
  DosTextReader reader(*file);
  std::string line;
  while (reader.nextLine(line)) {
    if (run_.settings.debug) printLine(run_, "DEBUG: @ line: " + line);
    if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == ':') continue;
    if (enumerateEntry(line) == kStop) return kStop;
  }
  return kGoOn;
}

int Enumeration::enumerateList(const std::string& spec) {
  std::string_view remaining =
      spec.size() < 2 ? "" : std::string_view(spec).substr(1, spec.size() - 2);
  filesSelected_ = 0;
  while (!remaining.empty()) {
    const size_t space = remaining.find(' ');
    const std::string_view entry = remaining.substr(0, space);
    remaining = space == std::string_view::npos ? "" : remaining.substr(space + 1);
    if (enumerateEntry(entry) == kStop) return kStop;
  }
  return kGoOn;
}

int Enumeration::enumerateEntry(std::string_view entry) {
  const ResolvedSpec resolved = EXTFSPEC(fileSystem_, entry, "");
  if (enumerateSpec(0, resolved.text, 0, resolved.specStatus == kSpecMalformed) == kStop) {
    return kStop;
  }
  ++filesSelected_;
  return kGoOn;
}

int Enumeration::searchDirectory(int depth, const std::string& resolved, int listChannel) {
  const RunSettings& settings = run_.settings;
  const int cut = RINSTR(resolved, "\\");
  const std::string directoryPart = resolved.substr(0, cut);
  const std::string pattern = resolved.substr(cut);
  if (searchRecords_.size() <= static_cast<size_t>(depth)) searchRecords_.resize(depth + 1);
  SearchRecord& record = searchRecords_[depth];
  int result = settings.recurse ? fileSystem_.findFirst(record, directoryPart + "*.*", kAllEntries)
                                : fileSystem_.findFirst(record, resolved, kFileEntries);
  for (; result == kFound; result = fileSystem_.findNext(record)) {
    const std::string& name = record.entryName;
    const int attribute = record.entryAttribute;
    if (settings.recurse && (attribute & kDirectory) != 0) {
      // Hidden and system directories are entered too; a directory already
      // being searched higher up this branch (a link cycle) is not.
      if (name == "." || name == ".." || isOnBranch(record.entryIdentity, depth)) continue;
      if (enumerateSpec(depth + 1, directoryPart + name + "\\" + pattern, listChannel, false) ==
          kStop) {
        return kStop;
      }
      continue;
    }
    if (!attributesSelect(settings.attrInclude, settings.attrExclude, attribute)) continue;
    if (settings.recurse && !namesMatch(pattern, record)) continue;
    ++filesSelected_;
    if (action_(directoryPart + name) == kStop) return kStop;
  }
  return kGoOn;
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
  Console& console = run_.platform.console;
  if (run_.settings.useColor) console.setColor(4, 0);
  printLine(run_, "NOTE:  Nothing found for " + name);
  if (run_.settings.useColor) console.setColor(7, 0);
}

}  // namespace

int enumerateSpec(Run& run, std::string_view fileSpec, const FileAction& action) {
  Enumeration enumeration(run, action);
  return enumeration.enumerateSpec(0, std::string(fileSpec), 2, false);
}

}  // namespace trawl
