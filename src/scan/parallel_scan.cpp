#include "scan/parallel_scan.h"

#include <chrono>
#include <functional>

#include "scan/held_events.h"
#include "scan/line_reader.h"
#include "scan/scan_file.h"

namespace trawl {
namespace {

// A scan passes on what it holds in buffers of about this size, and waits
// while its entry holds this much that is not printed yet.
constexpr size_t kPassBytes = 64 * 1024;
constexpr size_t kHeldBytes = 256 * 1024;
// Entries queued per scanning thread, so that short files keep every thread
// busy while the head is printed.
constexpr size_t kQueuedPerThread = 4;
constexpr size_t kLeastQueued = 16;
// The keyboard is polled when this many milliseconds have passed.
constexpr uint64_t kPollInterval = 10;
constexpr std::chrono::milliseconds kWaitSlice(kPollInterval);

// The keyboard of a scanning thread: its one key is Escape, once the thread
// is asked to stop, so that the reader's own poll ends the scan.
class StopKeyboard final : public Keyboard {
 public:
  explicit StopKeyboard(std::stop_token token) : token_(std::move(token)) {}
  std::optional<Key> pollKey() override {
    if (token_.stop_requested()) return kEscapeKey;
    return std::nullopt;
  }
  void discardKeys() override {}
  std::optional<Key> waitForKey() override { return std::nullopt; }

 private:
  std::stop_token token_;
};

}  // namespace

// An entry of the printing queue: calls of the selection's output, or the
// scan of a file and what it found so far.
struct ParallelScan::Entry {
  std::vector<std::function<void(Output&)>> texts;
  bool isText = false;

  std::string name;
  std::unique_ptr<InputFile> file;  // the scanning thread's once taken
  // Under mutex_: the events passed on and not yet printed, and the end.
  std::deque<std::string> passed;
  size_t heldBytes = 0;
  bool done = false;
  std::exception_ptr error;
};

// The sink of a scan on a scanning thread: keeps the events and passes them
// on in buffers.
class ParallelScan::HoldingSink final : public FileSink {
 public:
  HoldingSink(ParallelScan& scan, Entry& entry, const std::stop_token& token)
      : scan_(scan), entry_(entry), token_(token) {
    held_.reserve(kPassBytes + 1024);
  }

  void beginFile(std::string_view name) override { holdBegin(held_, name); }
  void hit(std::string_view line, int64_t lineNumber) override {
    holdHit(held_, line, lineNumber);
    if (held_.size() >= kPassBytes) passHeld();
  }
  void note(std::string_view text) override { holdNote(held_, text); }
  void endFile(bool stopped) override { holdEnd(held_, stopped); }

  void passHeld() {
    if (held_.empty()) return;
    scan_.pass(entry_, held_, token_);
    held_.reserve(kPassBytes + 1024);
  }

 private:
  ParallelScan& scan_;
  Entry& entry_;
  const std::stop_token& token_;
  std::string held_;
};

void ParallelScan::SelectionOutput::printLine(std::string_view text, TextOrigin origin) {
  scan_.addText([text = std::string(text), origin](Output& to) { to.printLine(text, origin); });
}

void ParallelScan::SelectionOutput::print(std::string_view text, TextOrigin origin) {
  scan_.addText([text = std::string(text), origin](Output& to) { to.print(text, origin); });
}

void ParallelScan::SelectionOutput::pagedLine(std::string_view text) {
  scan_.addText([text = std::string(text)](Output& to) { to.pagedLine(text); });
}

void ParallelScan::SelectionOutput::setColor(int foreground, int background) {
  scan_.addText([=](Output& to) { to.setColor(foreground, background); });
}

ParallelScan::ParallelScan(const ScannerParts& parts, int threads, FileSink& sink, Output& output,
                           Keyboard& keyboard)
    : parts_(parts),
      threads_(static_cast<size_t>(threads)),
      mostQueued_(std::max(kLeastQueued, kQueuedPerThread * threads_)),
      sink_(sink),
      output_(output),
      keyboard_(keyboard) {}

ParallelScan::~ParallelScan() { stopScans(); }

template <typename Call>
void ParallelScan::addText(const Call& call) {
  if (stopped_) return;
  if (entries_.empty()) {
    call(output_);
    return;
  }
  if (!entries_.back()->isText) {
    entries_.push_back(std::make_unique<Entry>());
    entries_.back()->isText = true;
  }
  entries_.back()->texts.emplace_back(call);
  printReady(SIZE_MAX);
}

Flow ParallelScan::addFile(std::string_view name, std::unique_ptr<InputFile> file) {
  if (stopped_) return Flow::kStop;
  auto entry = std::make_unique<Entry>();
  entry->name = name;
  entry->file = std::move(file);
  bool another = false;
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(entry.get());
    another = waiting_.size() > idle_ && workers_.size() < threads_;
  }
  entries_.push_back(std::move(entry));
  if (another) {
    workers_.emplace_back([this](std::stop_token token) { work(std::move(token)); });
  } else {
    workReady_.notify_one();
  }
  printReady(mostQueued_);
  return stopped_ ? Flow::kStop : Flow::kGoOn;
}

Flow ParallelScan::finish() {
  printReady(0);
  return stopped_ ? Flow::kStop : Flow::kGoOn;
}

void ParallelScan::work(std::stop_token token) {
  StopKeyboard keyboard(token);
  const ReaderServices services{parts_.console, keyboard, parts_.clock, false};
  FileScanner scanner(parts_.settings, parts_.query, parts_.fileSystem, services,
                      parts_.filterTable);
  for (;;) {
    Entry* entry = nullptr;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      const bool taken = workReady_.wait(lock, token, [this] { return !waiting_.empty(); });
      --idle_;
      if (!taken) return;
      entry = waiting_.front();
      waiting_.pop_front();
    }
    std::exception_ptr error;
    try {
      HoldingSink sink(*this, *entry, token);
      scanner.scanOpenedFile(entry->name, entry->file.get(), sink);
      sink.passHeld();
    } catch (...) {
      error = std::current_exception();
    }
    entry->file.reset();
    {
      const std::lock_guard lock(mutex_);
      entry->done = true;
      entry->error = error;
    }
    headReady_.notify_one();
  }
}

void ParallelScan::pass(Entry& entry, std::string& held, const std::stop_token& token) {
  {
    std::unique_lock lock(mutex_);
    roomReady_.wait(lock, token, [&] { return entry.heldBytes < kHeldBytes; });
    if (token.stop_requested()) {
      held.clear();
      return;
    }
    entry.heldBytes += held.size();
    entry.passed.push_back(std::move(held));
  }
  held = std::string();
  headReady_.notify_one();
}

void ParallelScan::printReady(size_t limit) {
  while (!entries_.empty() && !stopped_) {
    if (escapePressed()) {
      stopScans();
      stopped_ = true;
      sink_.note("Escape pressed.  Aborting...");
      return;
    }
    Entry& head = *entries_.front();
    if (head.isText) {
      for (const auto& text : head.texts) text(output_);
      entries_.pop_front();
      continue;
    }
    std::deque<std::string> passed;
    bool done = false;
    std::exception_ptr error;
    {
      const std::lock_guard lock(mutex_);
      passed.swap(head.passed);
      head.heldBytes = 0;
      done = head.done;
      error = head.error;
    }
    if (!passed.empty()) roomReady_.notify_all();
    for (const std::string& held : passed) tellHeld(held, sink_, 0);
    if (done) {
      if (error) std::rethrow_exception(error);
      entries_.pop_front();
      continue;
    }
    if (!passed.empty()) continue;
    if (entries_.size() <= limit) return;
    std::unique_lock lock(mutex_);
    headReady_.wait_for(lock, kWaitSlice, [&] { return head.done || !head.passed.empty(); });
  }
}

bool ParallelScan::escapePressed() {
  const uint64_t now = parts_.clock.milliseconds();
  if (polled_ && now - lastPoll_ < kPollInterval) return false;
  polled_ = true;
  lastPoll_ = now;
  return keyboard_.pollKey() == kEscapeKey;
}

void ParallelScan::stopScans() {
  for (std::jthread& worker : workers_) worker.request_stop();
  for (std::jthread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

}  // namespace trawl
