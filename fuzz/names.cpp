// Name resolution and the DOS view of a listing. The first line is a file
// specification resolved on a tree in memory and searched there; the others
// are the host names of one directory, whose DOS names must be unique and
// well formed.
#include <algorithm>
#include <set>

#include "files/extfspec.h"
#include "fuzz_input.h"
#include "platform/dos_names.h"
#include "platform/testing/test_platform.h"

namespace {

// Splits the name at its first dot, checks the lengths of both parts, then rejects a second dot
// and any byte a DOS name may not hold. Bytes from 128 up pass.
bool wellFormedDosName(const std::string& name) {
  const size_t dot = name.find('.');
  const size_t base = dot == std::string::npos ? name.size() : dot;
  // The dot itself is not counted: "ABC.TXT" has its dot at 3 and size 7, which leaves 3 for the
  // extension.
  const size_t extension = dot == std::string::npos ? 0 : name.size() - dot - 1;
  if (base == 0 || base > 8 || extension > 3) return false;
  if (dot != std::string::npos && name.find('.', dot + 1) != std::string::npos) return false;
  for (const char c : name) {
    // Without the cast, bytes from 128 up could be negative where char is signed and would fail
    // the test for control codes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || (byte >= 'a' && byte <= 'z')) return false;
    if (std::string_view("\"*+,/:;<=>?[\\]|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trawl;
  fuzz::FuzzInput input(data, size);
  const std::string spec(input.text());

  TestPlatform test;
  MemoryFileSystem& files = test.fileSystem;
  for (const char* name : {"C:\\A.TXT", "C:\\SUB\\B.TXT", "C:\\SUB\\DEEP\\C.C", "D:\\D.TXT"}) {
    files.files[name] = "x\n";
  }
  files.drives = "CD";
  files.workingDirectories['C'] = "\\SUB";
  const ResolvedSpec resolved = EXTFSPEC(files, spec, "");
  // The tree has a drive D as well, so a specification that names it must not leave it current.
  fuzz::require(files.currentDrive() == "C", "resolution leaves the current drive");
  if (resolved.specStatus != kSpecMalformed) {
    // The size test comes first because the two index reads rely on it.
    fuzz::require(resolved.text.size() >= 3 && resolved.text[1] == ':' && resolved.text[2] == '\\',
                  "a resolved specification is a full name");
  }
  SearchRecord record;
  // The search also runs on a malformed result, which must not break it either. The attribute mask
  // lets directories, hidden and system entries be found too.
  int found = files.findFirst(record, resolved.text, kDirectory | kHidden | kSystem);
  for (int entries = 0; found == kFound; found = files.findNext(record)) {
    // The tree holds only a handful of entries, so reaching 100 means that findNext is repeating
    // itself.
    fuzz::require(++entries < 100, "a directory search ends");
  }

  std::vector<std::string> hostNames;
  for (const std::string& name : input.texts()) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
      continue;
    }
    hostNames.push_back(name);
  }
  std::sort(hostNames.begin(), hostNames.end());
  // unique drops only neighbouring duplicates, hence the sort before it. A real directory cannot
  // hold the same name twice.
  hostNames.erase(std::unique(hostNames.begin(), hostNames.end()), hostNames.end());
  const std::vector<std::string> dosNames = dosNamesOf(hostNames);
  fuzz::require(dosNames.size() == hostNames.size(), "every entry has a DOS name");
  std::set<std::string> seen;
  for (const std::string& name : dosNames) {
    fuzz::require(wellFormedDosName(name), "a DOS name is a well-formed 8.3 name");
    // insert reports false in second when the name is already there, which means two host names
    // share one DOS name.
    fuzz::require(seen.insert(name).second, "DOS names are unique in a directory");
  }
  return 0;
}
