/*
 * Checks a queue of steps, each of which is handed a completion to call when its work is finished.
 * A sequence run takes steps off the list and starts the next one at each completion. A parallel
 * run starts them all and waits for the completions, and a synchronous run calls them in turn and
 * disregards completions. In each mode the end of the run switches the running flag off, which
 * fires the callback. The fixture stores completions so that tests can call them by hand in a
 * chosen order, without threads or waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Utils/QueueUtils.h"

using Core::Utils::QueueUtils;

namespace {

// A step that records its start and keeps its completion for the test to call later.
struct Pending {
  // Steps of one fixture share these two lists through pointers, so the lists must outlive the
  // queued steps.
  std::vector<std::string>* log;
  std::vector<QueueUtils::Completion>* done;
  std::string name;
  void operator()(QueueUtils::Completion completion) const {
    // Name and completion are stored together, so the same index in both lists means the same
    // step, as long as only Pending steps are queued.
    log->push_back(name);
    done->push_back(std::move(completion));
  }
};

// A plain struct and not a gtest fixture, so that a test can build a fresh one for each mode
// inside a loop.
struct QueueFixture {
  QueueUtils queue{"test"};
  std::vector<std::string> started;
  std::vector<QueueUtils::Completion> done;
  int callbacks = 0;
  QueueFixture() {
    // Captures the address of this object, so a fixture must not be copied or moved.
    queue.callback = [this] { ++callbacks; };
  }
  void Add(const std::string& name) { queue.Eenqueue(Pending{&started, &done, name}); }
};

TEST(QueueUtilsTest, NewQueueIsEmptyStoppedAndTimed) {
  QueueUtils q("boot");
  EXPECT_EQ(q.taskName, "boot");
  EXPECT_TRUE(q.actionList().empty());
  EXPECT_FALSE(q.isRun());
  EXPECT_TRUE(q.isDebugTime);
  EXPECT_FALSE(q.sw().has_value());
}

TEST(QueueUtilsTest, EmptyRunStopsAtOnceAndCallsBack) {
  for (bool isSeq : {true, false}) {
    SCOPED_TRACE(isSeq ? "sequence" : "parallel");
    QueueFixture f;
    f.queue.asynRun(isSeq);
    EXPECT_FALSE(f.queue.isRun());
    // With no steps there is no completion to end the run, so asynRun has to end it itself.
    EXPECT_EQ(f.callbacks, 1);
    ASSERT_TRUE(f.queue.sw().has_value());
    EXPECT_FALSE(f.queue.sw()->IsRunning());
  }
}

TEST(QueueUtilsTest, SequenceStartsEachStepWhenThePreviousCompletes) {
  QueueFixture f;
  for (auto name : {"language", "records", "screen", "level"}) f.Add(name);
  f.queue.asynRun(true);
  EXPECT_EQ(f.started, (std::vector<std::string>{"language"}));
  // A step leaves the list when it starts: one of four has started, so three are left.
  EXPECT_EQ(f.queue.actionList().size(), 3u);
  EXPECT_TRUE(f.queue.sw()->IsRunning());
  for (size_t i = 0; i < 3; ++i) {
    f.done[i]();
    // Completing step i starts step i + 1, so the first completion (i = 0) brings the count to 2.
    EXPECT_EQ(f.started.size(), i + 2);
    EXPECT_TRUE(f.queue.isRun());
  }
  EXPECT_EQ(f.started, (std::vector<std::string>{"language", "records", "screen", "level"}));
  EXPECT_EQ(f.callbacks, 0);
  f.done[3]();
  EXPECT_FALSE(f.queue.isRun());
  EXPECT_EQ(f.callbacks, 1);
  EXPECT_TRUE(f.queue.actionList().empty());
  EXPECT_FALSE(f.queue.sw()->IsRunning());
  // The list is spent: a new run has nothing to do.
  f.queue.asynRun(true);
  EXPECT_EQ(f.started.size(), 4u);
  EXPECT_EQ(f.callbacks, 2);
}

TEST(QueueUtilsTest, StepsCompletingInsideTheirCallChainAsNestedCalls) {
  QueueUtils q("sync");
  std::vector<int> order;
  int depth = 0, maxDepth = 0;
  for (int i = 0; i < 4; ++i)
    q.Eenqueue([&, i](QueueUtils::Completion done) {
      order.push_back(i);
      // Each completion starts the next step before it returns, so the calls nest one level deeper
      // per step and four steps reach depth 4.
      maxDepth = std::max(maxDepth, ++depth);
      done();
      --depth;
    });
  int callbacks = 0;
  q.callback = [&] { ++callbacks; };
  q.asynRun(true);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(maxDepth, 4);
  EXPECT_FALSE(q.isRun());
  EXPECT_EQ(callbacks, 1);
}

TEST(QueueUtilsTest, ParallelRunStartsAllAndStopsWhenAllHaveCompleted) {
  QueueFixture f;
  for (auto name : {"a", "b", "c"}) f.Add(name);
  f.queue.asynRun(false);
  EXPECT_EQ(f.started, (std::vector<std::string>{"a", "b", "c"}));
  // The order of completions does not matter: "c" and "a" finish first, and the run lasts until
  // "b", the third of three.
  f.done[2]();
  f.done[0]();
  EXPECT_TRUE(f.queue.isRun());
  EXPECT_EQ(f.callbacks, 0);
  f.done[1]();
  EXPECT_FALSE(f.queue.isRun());
  EXPECT_EQ(f.callbacks, 1);
  EXPECT_EQ(f.queue.actionList().size(), 3u);  // a parallel run keeps its list
}

TEST(QueueUtilsTest, StepThatNeverCompletesLeavesTheQueueRunning) {
  for (bool isSeq : {true, false}) {
    SCOPED_TRACE(isSeq ? "sequence" : "parallel");
    QueueFixture f;
    f.Add("a");
    f.Add("stuck");
    f.queue.asynRun(isSeq);
    f.done[0]();
    EXPECT_TRUE(f.queue.isRun());
    // This is 2 in both modes: the parallel run started both steps at once, and the sequence
    // started "stuck" when "a" completed.
    size_t startedBefore = f.started.size();
    f.queue.asynRun(isSeq);  // already running: nothing
    f.queue.asynRun(!isSeq);
    EXPECT_EQ(f.started.size(), startedBefore);
    EXPECT_TRUE(f.queue.isRun());
    EXPECT_EQ(f.callbacks, 0);
  }
}

TEST(QueueUtilsTest, StepCompletingTwiceRunsTheContinuationTwice) {
  QueueFixture f;
  f.queue.Eenqueue([&](QueueUtils::Completion done) {
    f.started.push_back("twice");
    done();
    done();
  });
  f.Add("b");
  f.Add("c");
  f.queue.asynRun(true);
  // The second completion starts the next step of the list at once, without waiting for "b".
  EXPECT_EQ(f.started, (std::vector<std::string>{"twice", "b", "c"}));
  f.done[0]();  // "b" completes: the list is empty, the run ends
  // The run ends although "c" is still pending: in a sequence, a completion that finds the list
  // empty ends it, whichever step it came from.
  EXPECT_FALSE(f.queue.isRun());
  EXPECT_EQ(f.callbacks, 1);
  f.done[1]();  // "c" completes late: already stopped, no second callback
  EXPECT_EQ(f.callbacks, 1);
}

TEST(QueueUtilsTest, SyncRunCallsEveryStepInOrderAndKeepsTheList) {
  QueueFixture f;
  std::vector<int> order;
  for (int i = 0; i < 3; ++i)
    f.queue.Eenqueue([&, i](QueueUtils::Completion done) {
      order.push_back(i);
      EXPECT_TRUE(f.queue.isRun());
      done();  // safe to call; it does nothing
    });
  f.queue.syncRun();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(f.queue.isRun());
  // Three completions were called but there is one callback, because syncRun ends the run itself
  // after the last step.
  EXPECT_EQ(f.callbacks, 1);
  EXPECT_EQ(f.queue.actionList().size(), 3u);
}

TEST(QueueUtilsTest, SetIsRunActsOnlyOnAChange) {
  QueueFixture f;
  f.queue.setIsRun(false);
  EXPECT_EQ(f.callbacks, 0);
  f.queue.isDebugTime = false;
  f.queue.setIsRun(true);
  EXPECT_FALSE(f.queue.sw().has_value());  // untimed
  f.queue.setIsRun(true);
  f.queue.setIsRun(false);
  f.queue.setIsRun(false);
  // Of the calls since the timing was turned off, the first switches on and the third switches
  // off; the second and fourth change nothing, so the callback fires once.
  EXPECT_EQ(f.callbacks, 1);
}

TEST(QueueUtilsTest, CompletionAfterTheQueueIsGoneDoesNothing) {
  QueueUtils::Completion late;
  int callbacks = 0;
  {
    QueueUtils q("short-lived");
    q.callback = [&] { ++callbacks; };
    q.Eenqueue([&](QueueUtils::Completion done) { late = done; });
    q.asynRun(true);
  }
  // The completion outlives its queue and has to notice that. The zero below also shows that
  // destroying a running queue does not fire the callback.
  late();
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
