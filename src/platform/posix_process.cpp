/*
 * Presents the running process in DOS terms. The host path of the program is found once, at
 * construction, and kept in the base class; programPath and the PATH case of environmentVariable
 * translate host paths through the file system at each call. That file system is held by
 * reference, so it must outlive the process object.
 */
#include "platform/posix_process.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <thread>

#include "core/blanks.h"
#include "core/upper_case.h"
#include "platform/posix_file_system.h"

namespace trawl {
namespace {

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The host path of the running program: what the system says it is, else
// what argv[0] names, looked for along the host PATH when it has no '/'.
std::string hostPathOfProgram(const char* argv0) {
  char link[PATH_MAX];
  // readlink adds no terminating zero, so the returned length bounds the string.
  const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link - 1);
  if (length > 0) return std::string(link, static_cast<size_t>(length));
  const std::string name = argv0 ? argv0 : "";
  if (name.empty() || name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  const std::string directories = path ? path : "";
  size_t start = 0;
  while (start <= directories.size()) {
    // A missing ':' gives npos, which min turns into the end of the text. For "/bin:" the pieces
    // are "/bin" and, at start 5, an empty one; start then becomes 6 and the loop ends.
    const size_t end = std::min(directories.find(':', start), directories.size());
    const std::string directory = directories.substr(start, end - start);
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (isExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace

std::string dosSearchPath(std::string_view hostPath, PosixFileSystem& fileSystem) {
  std::string joined;
  // Without this an empty value would yield one empty piece, which the loop takes for the current
  // directory.
  if (hostPath.empty()) return joined;
  size_t start = 0;
  while (start <= hostPath.size()) {
    const size_t end = std::min(hostPath.find(':', start), hostPath.size());
    const std::string typed(hostPath.substr(start, end - start));
    const std::string directory = typed.empty() ? "." : typed;
    const std::string dosPath = fileSystem.dosPathOf(directory);
    struct stat info {};
    // A DOS path can also be had for an ordinary file, so the type is tested separately.
    if (!dosPath.empty() && ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      if (!joined.empty()) joined += ';';
      joined += dosPath;
    }
    start = end + 1;
  }
  return joined;
}

// With argc 0 the range of arguments is empty and starts at argv itself, not past its end.
PosixProcess::PosixProcess(int argc, const char* const* argv, PosixFileSystem& fileSystem)
    : HostProcess(
          commandTailFromArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)),
          hostPathOfProgram(argc > 0 ? argv[0] : nullptr)),
      fileSystem_(fileSystem) {}

std::string PosixProcess::environmentVariable(std::string_view name) const {
  const char* value = std::getenv(std::string(name).c_str());
  if (name == "PATH") return dosSearchPath(value ? value : "", fileSystem_);
  return value ? std::string(value) : std::string();
}

std::string PosixProcess::programPath() const {
  return executableHostPath().empty() ? std::string() : fileSystem_.dosPathOf(executableHostPath());
}

unsigned PosixProcess::processorCount() const {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Fails when the system's mask is larger than cpu_set_t; hardware_concurrency may then answer 0,
  // which max raises to 1.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&allowed));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace trawl
