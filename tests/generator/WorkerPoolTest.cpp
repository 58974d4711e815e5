// The worker pool of unspool-levels: results in item order whatever order the workers finish in,
// a worker that dies costs only its own item, and a stop ends the run.
#include "WorkerPool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using LevelsTool::RunOnWorkers;
using LevelsTool::WorkerPoolOptions;

// What the pool delivered, in delivery order: order[n] is the item number that came n-th and
// texts[n] is its text.
struct Outcome {
  std::vector<int64_t> order;
  std::vector<std::string> texts;
};

// Items count from 0, so the default stopAfter of -1 matches none and the run goes to its end.
Outcome RunItems(int jobs, int64_t count, const std::function<std::string(int64_t)>& work, int64_t stopAfter = -1) {
  Outcome run;
  WorkerPoolOptions options;
  options.jobs = jobs;
  RunOnWorkers(
      count, options, work,
      [&](int64_t i, const std::string& text) {
        run.order.push_back(i);
        run.texts.push_back(text);
        // Returning false stops the pool; the item is already recorded by then, so the stopping
        // item is part of the outcome.
        return i != stopAfter;
      },
      [](int64_t i, const std::string& why) { return "lost " + std::to_string(i) + ": " + why; });
  return run;
}

TEST(WorkerPoolTest, ResultsComeInItemOrderWithAnyNumberOfWorkers) {
  // Taken before any worker starts and captured by value, so work running in another process sees
  // a different getpid().
  const pid_t parent = getpid();
  // Early items take longest, so workers finish them last.
  auto work = [parent](int64_t i) {
    // Item 0 sleeps 24 ms and item 11 only 2 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * (12 - i)));
    return "item " + std::to_string(i * i) + (getpid() == parent ? " here" : " elsewhere");
  };
  for (int jobs : {1, 3, 8}) {
    Outcome run = RunItems(jobs, 12, work);
    ASSERT_EQ(run.order.size(), 12u) << jobs;
    for (int64_t i = 0; i < 12; ++i) {
      EXPECT_EQ(run.order[i], i) << jobs;
      // One job runs the work in the calling process; more jobs run it in other processes.
      EXPECT_EQ(run.texts[i], "item " + std::to_string(i * i) + (jobs == 1 ? " here" : " elsewhere")) << jobs;
    }
  }
}

TEST(WorkerPoolTest, AWorkerThatDiesLosesOnlyItsItem) {
  auto work = [](int64_t i) -> std::string {
    // SIGKILL cannot be caught, so the worker ends without an answer. This needs more than one
    // job: with one, the signal would hit the test program itself.
    if (i == 4) raise(SIGKILL);
    return "ok " + std::to_string(i);
  };
  Outcome run = RunItems(3, 10, work);
  ASSERT_EQ(run.order.size(), 10u);
  for (int64_t i = 0; i < 10; ++i) {
    EXPECT_EQ(run.order[i], i);
    if (i == 4)
      EXPECT_EQ(run.texts[i].rfind("lost 4: killed by signal 9", 0), 0u) << run.texts[i];
    else
      EXPECT_EQ(run.texts[i], "ok " + std::to_string(i));
  }
}

TEST(WorkerPoolTest, AStopEndsTheRunAfterThatItem) {
  for (int jobs : {1, 4}) {
    // Stopping at item 6 leaves items 0 to 6, seven results, even if other workers already have
    // later items in hand.
    Outcome run = RunItems(jobs, 50, [](int64_t i) { return std::to_string(i); }, 6);
    EXPECT_EQ(run.order.size(), 7u) << jobs;
    EXPECT_EQ(run.order.back(), 6) << jobs;
  }
}

}  // namespace
