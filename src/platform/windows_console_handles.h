#pragma once

namespace trawl {

// What standard output is, which decides the console that screen operations
// and the keyboard use.
enum class WindowsOutputKind {
  kConsole,  // standard output is the console
  kFile,     // a file or the NUL device: the console the process is attached to
  kPipe,     // a pipe: never the console
  kOther,    // anything else: no console
};

// The console of a run, chosen once at the start: standard output when the
// console answers for it; the console the process is attached to when
// standard output is redirected to a file; none otherwise. Keys never come
// from standard input, always from the console's own input.
class WindowsConsoleHandles {
 public:
  WindowsConsoleHandles();
  ~WindowsConsoleHandles();
  WindowsConsoleHandles(const WindowsConsoleHandles&) = delete;
  WindowsConsoleHandles& operator=(const WindowsConsoleHandles&) = delete;

  WindowsOutputKind outputKind() const { return outputKind_; }
  // Standard output's handle.
  void* output() const { return output_; }
  // The console's screen buffer and input; null when there is none.
  void* screen() const { return screen_; }
  void* input() const { return input_; }

 private:
  WindowsOutputKind outputKind_;
  void* output_;
  void* screen_ = nullptr;
  void* input_ = nullptr;
  void* openedScreen_ = nullptr;
};

}  // namespace trawl
