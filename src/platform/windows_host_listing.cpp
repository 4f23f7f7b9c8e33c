/*
 * Wraps the Windows calls that list a directory, read attributes and identify a directory. Paths
 * come in as UTF-8 and pass through extendedPath before each call, and names go back as UTF-8.
 * Attributes are cut down to the bits in kDosAttributeBits. Failure is a result code for a listing
 * and an empty optional for the other two.
 */
#include "platform/windows_host_listing.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows_text.h"

namespace trawl {
namespace {

// The bits of a Windows attribute word that DOS knows.
constexpr int kDosAttributeBits = kReadOnly | kHidden | kSystem | kDirectory | kArchive;

// Groups Windows errors into the result codes a search can end with; an error not named here
// counts as access denied.
int searchResultOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
      return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyOpenFiles;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return kInsufficientMemory;
    case ERROR_NOT_READY:
    case ERROR_GEN_FAILURE:
      return kGeneralFailure;
    default:
      return kAccessDenied;
  }
}

}  // namespace

std::string hostPathBelow(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

int listWindowsDirectory(const std::string& hostPath, std::vector<std::string>& hostNames,
                         std::vector<int>& attributes) {
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(extendedPath(hostPathBelow(hostPath, "*")).c_str(), FindExInfoBasic, &found,
                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // An empty directory that is no drive's root has no entry at all.
    if (error != ERROR_FILE_NOT_FOUND) return searchResultOf(error);
  }
  // Name and attribute travel together through the sort, so that the two output lists still match
  // by index.
  struct Found {
    std::string name;
    int attribute;
  };
  std::vector<Found> names;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring_view name = found.cFileName;
      // Windows lists the directory itself and its parent as entries; neither is passed on.
      if (name == L"." || name == L"..") continue;
      names.push_back({utf8Of(name), static_cast<int>(found.dwFileAttributes) & kDosAttributeBits});
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Strings compare byte by byte, so the order does not depend on the file system or the locale.
  std::sort(names.begin(), names.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  // Results are appended to what the lists already hold, and a failed search returns before
  // touching them.
  hostNames.reserve(names.size());
  attributes.reserve(names.size());
  for (Found& name : names) {
    hostNames.push_back(std::move(name.name));
    attributes.push_back(name.attribute);
  }
  return 0;
}

std::optional<int> hostAttributeBits(const std::string& hostPath) {
  const DWORD attributes = GetFileAttributesW(extendedPath(hostPath).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return static_cast<int>(attributes) & kDosAttributeBits;
}

std::optional<FileIdentity> directoryIdentity(const std::string& hostPath) {
  // Opening a directory needs the backup flag. Asking for attributes alone and sharing everything
  // lets it open while others use or delete it.
  const HANDLE handle = CreateFileW(extendedPath(hostPath).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(handle, &information);
  // Closed before the result is tested, so that both outcomes release the handle.
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace trawl
