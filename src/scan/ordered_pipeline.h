#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace trawl {

// Runs tasks on a pool of threads and writes their output in the order the
// tasks were submitted, as if they had run one after another. At most
// maxAhead tasks are submitted and not yet written out; the task at the head
// (every task before it written) writes straight through to the sink, each
// later one into a buffer of its own, which is written when the task reaches
// the head. A later task whose buffer would pass maxBuffered bytes waits
// until it is at the head, so memory stays bounded whatever a task writes.
//
// The sink is called by one thread at a time, in order. The first exception
// a task or the sink throws stops the pipeline and is thrown again by
// finish(). One thread submits, finishes and stops.
class OrderedPipeline {
  struct Slot;

 public:
  // What a task writes through; handed to the task by the pipeline.
  class TaskOutput {
   public:
    void write(std::string_view bytes);
    // Whether the pipeline stopped: what the task still writes is dropped,
    // and it may end at once.
    bool stopRequested() const;

   private:
    friend class OrderedPipeline;
    TaskOutput(OrderedPipeline& pipeline, Slot& slot) : pipeline_(pipeline), slot_(slot) {}
    OrderedPipeline& pipeline_;
    Slot& slot_;
  };
  using Task = std::function<void(TaskOutput&)>;
  using Sink = std::function<void(std::string_view)>;

  OrderedPipeline(int threadCount, int maxAhead, size_t maxBuffered, Sink sink);
  // Stops the pipeline and waits for its threads.
  ~OrderedPipeline();
  OrderedPipeline(const OrderedPipeline&) = delete;
  OrderedPipeline& operator=(const OrderedPipeline&) = delete;

  // Queues a task behind those submitted before it, first waiting while
  // maxAhead tasks are not written out. False, and the task is not run,
  // once the pipeline has stopped.
  bool submit(Task task);
  // Waits until every task submitted has run and its output is written;
  // throws the first exception a task or the sink threw.
  void finish();
  // Ends early: tasks not yet started are not run, running tasks see
  // stopRequested, and output not yet written is dropped. What the sink got
  // is what the tasks wrote in order, up to some point. Waits until every
  // task has ended.
  void stop();

 private:
  struct Slot {
    Task task;
    std::mutex mutex;
    std::condition_variable turn;  // the slot became the head, or the pipeline stopped
    std::string buffer;
    bool head = false;
    bool done = false;
  };

  void work(std::stop_token stopToken);
  void runTask(Slot& slot);
  void write(Slot& slot, std::string_view bytes);
  void passHead();
  void fail(std::exception_ptr error);
  void requestStop();
  void waitUntilDrained();
  bool stopped() const { return stopped_.load(); }

  Sink sink_;
  size_t maxAhead_;
  size_t maxBuffered_;

  std::mutex mutex_;  // guards what follows
  std::condition_variable_any queued_;
  std::condition_variable retired_;            // a slot was written out
  std::deque<std::shared_ptr<Slot>> waiting_;  // not yet started, in order
  std::deque<std::shared_ptr<Slot>> slots_;    // not yet written out, the head first
  std::exception_ptr error_;
  std::atomic<bool> stopped_ = false;

  // Last, so that the threads end before what they use is destroyed.
  std::vector<std::jthread> workers_;
};

}  // namespace trawl
