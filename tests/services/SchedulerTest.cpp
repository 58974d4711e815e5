/*
 * Drives a scheduler through a simulated runtime one frame at a time and counts how often the
 * scheduled actions run. Time moves forward only through RunFrames and Tick, so at 60 frames a
 * second an interval of 1.0 is exactly 60 frames and the expected counts are exact, not
 * approximate. The tests cover what makes two actions the same one, how repeats and once-calls
 * end, and what happens when a target is destroyed or a scene is loaded. The runtime is a fixture
 * member, so it exists before SetUp creates the scheduler and outlives the Terminate in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Utils/IScheduler.h"
#include "Engine/core/Runtime.h"

using Core::Utils::Action;
using Core::Utils::IScheduler;

namespace {

// Each test gets a fresh runtime (60 frames a second) and scheduler, ended afterwards.
class SchedulerTest : public testing::Test {
protected:
  void SetUp() override { scheduler = IScheduler::Create(); }
  void TearDown() override { IScheduler::Terminate(); }
  // Each call makes a new, separate action, so a test that wants to unschedule must hold on to the
  // one it scheduled. The action keeps the raw pointer, so the counter has to outlive the frames
  // that are run.
  Action Counter(int* count) {
    return Action([count] { ++*count; });
  }
  Engine::Runtime rt;
  IScheduler* scheduler = nullptr;
};

TEST_F(SchedulerTest, RepeatsEveryIntervalStartingOneIntervalAfterScheduling) {
  int calls = 0;
  std::vector<long long> frames;
  Action a([&] {
    ++calls;
    frames.push_back(rt.frameCount());
  });
  rt.RunFrames(10);
  scheduler->Schedule(a, 1.0f);
  EXPECT_TRUE(scheduler->IsScheduled(a));
  // Frame 69 is reached here, one short of a full interval counted from the scheduling at frame
  // 10.
  rt.RunFrames(59);
  EXPECT_EQ(calls, 0);
  // Ends on frame 190 (10 + 59 + 121), so the third call falls on the very last frame.
  rt.RunFrames(121);
  EXPECT_EQ(frames, (std::vector<long long>{70, 130, 190}));
}

TEST_F(SchedulerTest, SchedulingTheSameActionTwiceSchedulesItOnce) {
  int calls = 0;
  Action a = Counter(&calls);
  scheduler->Schedule(a, 1.0f);
  Action copy = a;  // a copy is the same action
  scheduler->Schedule(copy, 0.5f);
  EXPECT_EQ(scheduler->ScheduledCount(), 1u);
  // Three seconds tell the outcomes apart: the kept 1.0 interval gives 3 calls, while a switch to
  // 0.5 would give 6.
  rt.RunFrames(180);
  EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, ActionsMadeSeparatelyAreDifferentEvenFromTheSameFunction) {
  int calls = 0;
  auto fn = [&] { ++calls; };
  scheduler->Schedule(Action(fn), 1.0f);
  scheduler->Schedule(Action(fn), 1.0f);
  EXPECT_EQ(scheduler->ScheduledCount(), 2u);
  rt.RunFrames(60);
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, UnscheduleStopsAndForgets) {
  int calls = 0;
  Action a = Counter(&calls);
  scheduler->Schedule(a, 1.0f);
  rt.RunFrames(60);
  EXPECT_EQ(calls, 1);
  scheduler->Unschedule(a);
  EXPECT_FALSE(scheduler->IsScheduled(a));
  rt.RunFrames(300);
  EXPECT_EQ(calls, 1);
  scheduler->Unschedule(a);                 // not scheduled: nothing
  scheduler->Unschedule(Counter(&calls));  // never scheduled: nothing
  // Scheduled again after unscheduling, it starts over.
  scheduler->Schedule(a, 1.0f);
  rt.RunFrames(60);
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAndCannotBeCancelled) {
  int calls = 0;
  Action a = Counter(&calls);
  scheduler->Schedule(a, 1.0f);
  scheduler->ScheduleOnce(a, 2.0f);
  EXPECT_EQ(scheduler->ScheduledCount(), 1u);  // the once-call is not registered
  rt.RunFrames(30);
  scheduler->Unschedule(a);  // stops the repeat, not the once-call
  // 30 + 89 = 119 frames, one short of the two seconds that the once-call waits for.
  rt.RunFrames(89);
  EXPECT_EQ(calls, 0);
  rt.Tick();  // two seconds
  EXPECT_EQ(calls, 1);
  rt.RunFrames(600);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleAllByTargetStopsOnlyThatTargetsActions) {
  struct View : Engine::Component {};
  struct Other {
    int tag = 0;
  };
  auto* view = rt.CreateObject("view")->AddComponent<View>();
  Other other;
  int viewCalls = 0, otherCalls = 0, freeCalls = 0;
  scheduler->Schedule(Action::Bind(view, [&] { ++viewCalls; }), 1.0f);
  // Adding 100 instead of 1 would show in the total which of the two view actions had run.
  scheduler->Schedule(Action::Bind(view, [&] { viewCalls += 100; }), 2.0f);
  scheduler->Schedule(Action::Bind(&other, [&] { ++otherCalls; }), 1.0f);
  scheduler->Schedule(Counter(&freeCalls), 1.0f);
  scheduler->UnscheduleAllByTarget(static_cast<Engine::Component*>(view));  // any pointer to it
  EXPECT_EQ(scheduler->ScheduledCount(), 2u);
  rt.RunFrames(120);
  EXPECT_EQ(viewCalls, 0);
  EXPECT_EQ(otherCalls, 2);
  EXPECT_EQ(freeCalls, 2);
  scheduler->UnscheduleAllByTarget(&other);
  EXPECT_EQ(scheduler->ScheduledCount(), 1u);
}

TEST_F(SchedulerTest, ActionsOfADestroyedTargetNeverRun) {
  struct View : Engine::Component {
    int calls = 0;
  };
  Engine::SceneObject* object = rt.CreateObject("view");
  auto* view = object->AddComponent<View>();
  int repeatCalls = 0, onceCalls = 0;
  scheduler->Schedule(Action::Bind(view, [&, view] { repeatCalls += ++view->calls; }), 1.0f);
  // Bound to the object rather than the component and due at frame 90, so it is still waiting when
  // the object is destroyed after frame 60.
  scheduler->ScheduleOnce(Action::Bind(object, [&, view] { onceCalls += ++view->calls; }), 1.5f);
  rt.RunFrames(60);
  EXPECT_EQ(repeatCalls, 1);
  rt.Destroy(object);  // gone without unscheduling: the calls would reach freed memory
  rt.RunFrames(180);
  EXPECT_EQ(repeatCalls, 1);
  EXPECT_EQ(onceCalls, 0);
  EXPECT_EQ(scheduler->ScheduledCount(), 0u);  // the dead repeat was forgotten
}

TEST_F(SchedulerTest, ActionMayUnscheduleItselfAndNoneIsIgnored) {
  int calls = 0;
  Action self;
  // Captures self by reference, because a copy taken here would still be the empty action from
  // before the assignment.
  self = Action([&] {
    ++calls;
    scheduler->Unschedule(self);
  });
  scheduler->Schedule(self, 0.5f);
  scheduler->Schedule(Action(), 1.0f);
  scheduler->Schedule(nullptr, 1.0f);
  scheduler->ScheduleOnce(Action(), 1.0f);
  EXPECT_EQ(scheduler->ScheduledCount(), 1u);
  rt.RunFrames(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scheduler->ScheduledCount(), 0u);
}

TEST_F(SchedulerTest, TimersSurviveASceneLoad) {
  int calls = 0;
  scheduler->Schedule(Counter(&calls), 1.0f);
  rt.RegisterScene("Main", [](Engine::Runtime&) {});
  rt.LoadScene("Main");
  rt.RunFrames(120);
  // Two calls in 120 frames mean that the load neither dropped the timer nor cost it an interval.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(IScheduler::Instance(), scheduler);
}

}  // namespace
