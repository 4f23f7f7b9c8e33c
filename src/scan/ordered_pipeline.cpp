#include "scan/ordered_pipeline.h"

#include <algorithm>

namespace trawl {

void OrderedPipeline::TaskOutput::write(std::string_view bytes) { pipeline_.write(slot_, bytes); }

bool OrderedPipeline::TaskOutput::stopRequested() const { return pipeline_.stopped(); }

OrderedPipeline::OrderedPipeline(int threadCount, int maxAhead, size_t maxBuffered, Sink sink)
    : sink_(std::move(sink)),
      maxAhead_(static_cast<size_t>(std::max(maxAhead, 1))),
      maxBuffered_(maxBuffered) {
  const int count = std::max(threadCount, 1);
  workers_.reserve(count);
  for (int i = 0; i < count; ++i) {
    workers_.emplace_back([this](std::stop_token stopToken) { work(stopToken); });
  }
}

OrderedPipeline::~OrderedPipeline() { stop(); }

bool OrderedPipeline::submit(Task task) {
  auto slot = std::make_shared<Slot>();
  slot->task = std::move(task);
  {
    std::unique_lock lock(mutex_);
    retired_.wait(lock, [this] { return slots_.size() < maxAhead_ || stopped(); });
    if (stopped()) return false;
    // Nothing is written out ahead of it: it is the head from the start.
    slot->head = slots_.empty();
    slots_.push_back(slot);
    waiting_.push_back(std::move(slot));
  }
  queued_.notify_one();
  return true;
}

void OrderedPipeline::finish() {
  waitUntilDrained();
  std::lock_guard lock(mutex_);
  if (error_) std::rethrow_exception(error_);
}

void OrderedPipeline::stop() {
  requestStop();
  waitUntilDrained();
}

// Tasks are started in the order they were submitted, so the head has always
// started before any task behind it: a task waiting for its turn never holds
// up the head.
void OrderedPipeline::work(std::stop_token stopToken) {
  for (;;) {
    std::shared_ptr<Slot> slot;
    {
      std::unique_lock lock(mutex_);
      if (!queued_.wait(lock, stopToken, [this] { return !waiting_.empty(); })) return;
      slot = std::move(waiting_.front());
      waiting_.pop_front();
    }
    runTask(*slot);
  }
}

void OrderedPipeline::runTask(Slot& slot) {
  if (!stopped()) {
    TaskOutput output(*this, slot);
    try {
      slot.task(output);
    } catch (...) {
      fail(std::current_exception());
    }
  }
  slot.task = nullptr;
  bool head = false;
  {
    std::lock_guard lock(slot.mutex);
    slot.done = true;
    head = slot.head;
  }
  if (head) passHead();
}

void OrderedPipeline::write(Slot& slot, std::string_view bytes) {
  std::unique_lock lock(slot.mutex);
  if (!slot.head && slot.buffer.size() + bytes.size() > maxBuffered_) {
    slot.turn.wait(lock, [&] { return slot.head || stopped(); });
  }
  if (stopped()) return;
  if (slot.head) {
    sink_(bytes);
  } else {
    slot.buffer.append(bytes);
  }
}

// The head's task has ended: it is written out, and the head passes to the
// next slot, whose buffer is written first. A next slot whose task has ended
// too passes the head on in turn.
void OrderedPipeline::passHead() {
  for (;;) {
    std::shared_ptr<Slot> next;
    {
      std::lock_guard lock(mutex_);
      slots_.pop_front();
      retired_.notify_all();
      if (slots_.empty()) return;
      next = slots_.front();
    }
    std::exception_ptr error;
    bool done = false;
    {
      std::lock_guard lock(next->mutex);
      if (!stopped() && !next->buffer.empty()) {
        try {
          sink_(next->buffer);
        } catch (...) {
          error = std::current_exception();
        }
      }
      std::string().swap(next->buffer);
      next->head = true;
      next->turn.notify_all();
      done = next->done;
    }
    if (error) fail(error);
    if (!done) return;
  }
}

void OrderedPipeline::fail(std::exception_ptr error) {
  {
    std::lock_guard lock(mutex_);
    if (!error_) error_ = std::move(error);
  }
  requestStop();
}

void OrderedPipeline::requestStop() {
  stopped_ = true;
  std::vector<std::shared_ptr<Slot>> slots;
  {
    std::lock_guard lock(mutex_);
    slots.assign(slots_.begin(), slots_.end());
    retired_.notify_all();  // a submit waiting for room gives up
  }
  // Wakes the tasks that wait for their turn.
  for (const auto& slot : slots) {
    std::lock_guard lock(slot->mutex);
    slot->turn.notify_all();
  }
}

void OrderedPipeline::waitUntilDrained() {
  std::unique_lock lock(mutex_);
  retired_.wait(lock, [this] { return slots_.empty(); });
}

}  // namespace trawl
