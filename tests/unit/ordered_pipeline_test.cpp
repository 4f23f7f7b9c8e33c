#include "scan/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace trawl {
namespace {

using namespace std::chrono_literals;

// What the sink got, and a way to wait until it holds some text.
struct Collected {
  std::mutex mutex;
  std::condition_variable grew;
  std::string text;

  OrderedPipeline::Sink sink() {
    return [this](std::string_view bytes) {
      std::lock_guard lock(mutex);
      text.append(bytes);
      grew.notify_all();
    };
  }
  bool waitFor(std::string_view part) {
    std::unique_lock lock(mutex);
    return grew.wait_for(lock, 10s, [&] { return text.find(part) != std::string::npos; });
  }
  std::string get() {
    std::lock_guard lock(mutex);
    return text;
  }
};

// A gate a task waits at until the test opens it.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;

  void wait() {
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return open; });
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  }
};

std::string partOf(int task, int part) {
  return "task " + std::to_string(task) + " part " + std::to_string(part) + "\n";
}

// Tasks that take turns unevenly (some yield, some sleep) still write in the
// order they were submitted, whatever the threads, the tasks ahead and the
// buffer bound.
TEST(OrderedPipeline, WritesInSubmissionOrder) {
  struct Setup {
    int threads;
    int ahead;
    size_t buffered;
  };
  for (const Setup setup : {Setup{1, 1, 1 << 20}, Setup{2, 3, 1 << 20}, Setup{4, 8, 1 << 20},
                            Setup{8, 16, 1 << 20}, Setup{4, 8, 10}, Setup{8, 2, 0}}) {
    Collected collected;
    std::string expected;
    {
      OrderedPipeline pipeline(setup.threads, setup.ahead, setup.buffered, collected.sink());
      for (int task = 0; task < 60; ++task) {
        const int parts = task % 7;
        for (int part = 0; part < parts; ++part) expected += partOf(task, part);
        ASSERT_TRUE(pipeline.submit([task, parts](OrderedPipeline::TaskOutput& output) {
          for (int part = 0; part < parts; ++part) {
            if ((task + part) % 5 == 0) std::this_thread::sleep_for(100us);
            if ((task + part) % 3 == 0) std::this_thread::yield();
            output.write(partOf(task, part));
          }
        }));
      }
      pipeline.finish();
    }
    EXPECT_TRUE(collected.get() == expected)
        << setup.threads << " threads, " << setup.ahead << " ahead, " << setup.buffered;
  }
}

// The task at the head writes straight through: its output reaches the
// sink while it still runs, and so does what a later task wrote before.
TEST(OrderedPipeline, HeadStreamsStraightThrough) {
  Collected collected;
  Gate second;
  OrderedPipeline pipeline(2, 4, 1 << 20, collected.sink());
  pipeline.submit([&](OrderedPipeline::TaskOutput& output) {
    output.write("first ");
    EXPECT_TRUE(collected.waitFor("first "));
  });
  pipeline.submit([&](OrderedPipeline::TaskOutput& output) {
    output.write("second ");
    second.wait();
    output.write("streamed");
  });
  EXPECT_TRUE(collected.waitFor("first second "));
  second.release();
  pipeline.finish();
  EXPECT_EQ(collected.get(), "first second streamed");
}

// While the head runs, no more than the tasks allowed ahead are taken, and
// a later task stops at its buffer bound until it reaches the head.
TEST(OrderedPipeline, StaysWithinItsBounds) {
  Collected collected;
  Gate head;
  std::atomic<int> started = 0;
  std::atomic<int> written = 0;
  OrderedPipeline pipeline(4, 3, 100, collected.sink());
  std::thread submitter([&] {
    pipeline.submit([&](OrderedPipeline::TaskOutput&) {
      ++started;
      head.wait();
    });
    pipeline.submit([&](OrderedPipeline::TaskOutput& output) {
      ++started;
      for (int i = 0; i < 10; ++i) {
        output.write(std::string(40, 'a' + i));
        ++written;
      }
    });
    for (int task = 0; task < 5; ++task) {
      pipeline.submit([&](OrderedPipeline::TaskOutput&) { ++started; });
    }
  });
  // Give the pool time to overrun its bounds, were it to.
  std::this_thread::sleep_for(50ms);
  EXPECT_LE(started.load(), 3);
  EXPECT_LE(written.load(), 2);  // 80 bytes buffered; a third write would pass 100
  head.release();
  submitter.join();
  pipeline.finish();
  EXPECT_EQ(started.load(), 7);
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += std::string(40, 'a' + i);
  EXPECT_EQ(collected.get(), expected);
}

// Stopping drops what is not yet written and the tasks not yet started;
// the sink has the output in order up to some point, and running tasks see
// the stop.
TEST(OrderedPipeline, StopLeavesAPrefixOfTheOutput) {
  Collected collected;
  std::atomic<int> ran = 0;
  std::atomic<bool> headSawStop = false;
  OrderedPipeline pipeline(3, 6, 1 << 20, collected.sink());
  pipeline.submit([&](OrderedPipeline::TaskOutput& output) {
    output.write("head ");
    for (int wait = 0; wait < 10000 && !output.stopRequested(); ++wait) {
      std::this_thread::sleep_for(1ms);
    }
    headSawStop = output.stopRequested();
    output.write("dropped");
  });
  for (int task = 1; task < 6; ++task) {
    pipeline.submit([&, task](OrderedPipeline::TaskOutput& output) {
      ++ran;
      output.write(partOf(task, 0));
    });
  }
  ASSERT_TRUE(collected.waitFor("head "));
  pipeline.stop();
  EXPECT_TRUE(headSawStop.load());
  EXPECT_EQ(collected.get(), "head ");
  EXPECT_FALSE(pipeline.submit([&](OrderedPipeline::TaskOutput&) { ++ran; }));
  pipeline.finish();
  EXPECT_LE(ran.load(), 5);
}

// The first failure, of a task or of the sink, stops the pipeline and comes
// back from finish; what was written before it stays.
TEST(OrderedPipeline, FinishThrowsTheFirstFailure) {
  for (const bool sinkFails : {false, true}) {
    Collected collected;
    const OrderedPipeline::Sink collect = collected.sink();
    OrderedPipeline pipeline(3, 4, 1 << 20, [&](std::string_view bytes) {
      if (sinkFails && bytes == "2") throw std::runtime_error("sink");
      collect(bytes);
    });
    for (int task = 0; task < 20; ++task) {
      pipeline.submit([&, task](OrderedPipeline::TaskOutput& output) {
        if (!sinkFails && task == 2) {
          collected.waitFor("01");
          throw std::runtime_error("task");
        }
        output.write(std::to_string(task));
      });
    }
    EXPECT_THROW(pipeline.finish(), std::runtime_error);
    EXPECT_EQ(collected.get(), "01") << sinkFails;
  }
}

}  // namespace
}  // namespace trawl
