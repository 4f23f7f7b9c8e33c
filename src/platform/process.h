#pragma once

#include <string>
#include <string_view>

namespace trawl {

// A version of the operating system or of a host, major and minor.
struct Version {
  int major = 0;
  int minor = 0;
};

// Interface to the process: its command line, environment, exit status and
// program file. Abstract so it can be replaced in tests; the real
// implementation is PosixProcess.
class Process {
 public:
  virtual ~Process() = default;

  // The command tail as typed: a blank, then the arguments joined by blanks,
  // quoting an argument that is empty or holds a blank.
  virtual std::string rawCommandTail() const = 0;
  // The system's upper-cased copy of the command tail, leading blanks dropped.
  virtual std::string systemCommandTail() const = 0;
  // The value of an environment variable; empty when it is not set.
  virtual std::string environmentVariable(std::string_view name) const = 0;

  virtual Version dosVersion() const = 0;
  // The version of an enhanced-mode Windows host; 0.0 when there is none.
  virtual Version windowsVersion() const = 0;
  // The running program file in DOS form; empty when it has none.
  virtual std::string programPath() const = 0;
  // The processors the process may run on (at least 1).
  virtual unsigned processorCount() const = 0;
  // How a host path is written on the command line, with its drive
  // (c:/etc/hosts for /etc/hosts), when it names an existing file or
  // directory in a drive; empty otherwise, and on a host whose paths do not
  // begin with '/'.
  virtual std::string drivePathOfHostPath(const std::string&) const { return {}; }

  // Records the status with which the process will end.
  virtual void setExitStatus(int status) = 0;
  virtual int exitStatus() const = 0;
};

}  // namespace trawl
