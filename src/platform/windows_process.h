#pragma once

#include <string>

#include "platform/host_process.h"

namespace trawl {

class WindowsFileSystem;

// The process on Windows: the command tail is the text after the program name
// in the process's own command line, as typed; the environment is the
// process's, except PATH, which is shown in DOS form; there is no Windows host
// as the DOS program knew it, and the system is DOS 7.10. The program's path
// is in DOS form too.
class WindowsProcess : public HostProcess {
 public:
  explicit WindowsProcess(WindowsFileSystem& fileSystem);

  std::string environmentVariable(std::string_view name) const override;
  std::string programPath() const override;
  // Those of the process's affinity mask, else those the system reports.
  unsigned processorCount() const override;

 private:
  WindowsFileSystem& fileSystem_;
};

}  // namespace trawl
