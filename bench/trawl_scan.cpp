// Searches one host file as the program's scan does, for the benchmark:
//   trawl_scan [switches] expression HOSTFILE
// The parameters are those of the program; the file specification, the
// last of them, is opened as a host path, and scanFile searches it with the
// real reader, console, keyboard and clock. Exit status as the program's.

#include <string>

#include "app/initialize_run.h"
#include "app/run.h"
#include "app/run_end.h"
#include "platform/posix_clock.h"
#include "platform/posix_console.h"
#include "platform/posix_input_file.h"
#include "platform/posix_keyboard.h"
#include "platform/posix_process.h"
#include "scan/scan_file.h"

namespace {

// Opens one host file, under the name the search gives it.
class HostFileSystem : public trawl::FileSystem {
 public:
  explicit HostFileSystem(std::string hostPath) : hostPath_(std::move(hostPath)) {}
  std::unique_ptr<trawl::InputFile> openForReading(std::string_view dosName) override {
    if (dosName != dosName_) return nullptr;
    return trawl::openHostFileForReading(hostPath_);
  }
  void setName(std::string name) { dosName_ = std::move(name); }

 private:
  std::string hostPath_;
  std::string dosName_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 255;
  trawl::PosixProcess process(argc, argv);
  HostFileSystem fileSystem(argv[argc - 1]);
  trawl::PosixConsole console;
  trawl::PosixKeyboard keyboard;
  trawl::PosixClock clock;
  trawl::Platform platform{process, fileSystem, console, keyboard, clock};
  trawl::Run run(platform);
  int status = 0;
  try {
    trawl::initializeRun(run, false);
    fileSystem.setName(run.settings.fileSpec);
    trawl::scanFile(run, run.settings.fileSpec);
    status = run.counters.totalHits > 0 ? 0 : 1;
  } catch (const trawl::RunEnded& ended) {
    status = ended.status;
  }
  try {
    console.flush();
  } catch (const trawl::RunEnded& ended) {
    status = ended.status;
  }
  return status;
}
