#pragma once

#include <string>
#include <vector>

#include "platform/command_tail.h"
#include "platform/host_process.h"
#include "platform/posix_file_system.h"

namespace trawl {

// The process on POSIX: the command tail is built from argv, the environment
// is the host's except PATH, which is shown in DOS form, there is no Windows
// host and the system is DOS 7.10. The program's path is in DOS form too.
class PosixProcess : public HostProcess {
 public:
  PosixProcess(int argc, const char* const* argv, PosixFileSystem& fileSystem);

  std::string environmentVariable(std::string_view name) const override;
  std::string programPath() const override;
  // Those of the process's affinity mask, which a container or taskset
  // narrows, else those the system has.
  unsigned processorCount() const override;
  std::string drivePathOfHostPath(const std::string& hostPath) const override {
    return fileSystem_.drivePathOf(hostPath);
  }

 private:
  PosixFileSystem& fileSystem_;
};

// A host PATH value in DOS form: each directory (a relative one counts from
// the current directory) by its DOS path, joined by ';'; directories that do
// not exist or lie outside every drive are left out.
std::string dosSearchPath(std::string_view hostPath, PosixFileSystem& fileSystem);

}  // namespace trawl
