/*
 * Checks on which frame a coroutine resumes after each kind of wait, and what ends it early.
 * StartRoutine runs the body at once up to its first wait; from then on Tick and RunFrames resume
 * it, so tests count frames or loop passes to see when it ran. A routine belongs to the object or
 * component that started it and stops with that owner. RunningRoutineCount shows that ended
 * routines are also dropped, not just left waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

using namespace Engine;

namespace {

// Takes pointers because the body outlives the call that creates it; what they point to must last
// until the routine ends.
Routine Steps(std::vector<long long>* frames, Runtime* rt) {
  frames->push_back(rt->frameCount());
  co_await WaitFrame();
  frames->push_back(rt->frameCount());
  co_await WaitSeconds(0.5);
  frames->push_back(rt->frameCount());
  co_await WaitFrames{3};
  frames->push_back(rt->frameCount());
}

TEST(RoutineTest, WaitsResumeOnTheExpectedFixedClockFrames) {
  Runtime rt;  // 60 frames per second
  auto* o = rt.CreateObject("o");
  std::vector<long long> frames;
  o->StartRoutine(Steps(&frames, &rt));
  EXPECT_EQ(frames, (std::vector<long long>{0}));  // runs at once up to its first wait
  rt.RunFrames(100);
  // next frame: 1; half a second later (30 frames): 31; three frames more: 34
  EXPECT_EQ(frames, (std::vector<long long>{0, 1, 31, 34}));
  EXPECT_EQ(rt.RunningRoutineCount(), 0u);
}

TEST(RoutineTest, WaitUntilChecksFromTheNextFrame) {
  Runtime rt;
  auto* o = rt.CreateObject("o");
  // True from the start, so the delay to frame 1 comes from the wait itself and not from the
  // condition.
  bool flag = true;
  long long resumedAt = -1;
  // The lambda captures nothing: it is a temporary that is gone before the routine resumes, and
  // captures would go with it. Parameters are copied into the coroutine's own frame.
  o->StartRoutine([](bool* f, long long* at, Runtime* r) -> Routine {
    co_await WaitUntil([f] { return *f; });
    *at = r->frameCount();
  }(&flag, &resumedAt, &rt));
  EXPECT_EQ(resumedAt, -1);
  rt.Tick();
  EXPECT_EQ(resumedAt, 1);
}

// Counts once at the start and once per resumed frame, so after n frames the count is n + 1.
Routine Forever(int* count) {
  while (true) {
    ++*count;
    co_await WaitFrame();
  }
}

TEST(RoutineTest, RoutinesStopWithTheirOwner) {
  struct Case {
    const char* name;
    void (*act)(Runtime&, SceneObject*, Component*);
  };
  struct Holder : Component {};
  const Case cases[] = {
      {"object destroyed", [](Runtime& rt, SceneObject* o, Component*) { rt.Destroy(o); }},
      {"object switched off", [](Runtime&, SceneObject* o, Component*) { o->SetActive(false); }},
      {"owning component removed", [](Runtime& rt, SceneObject*, Component* c) { rt.Destroy(c); }},
      {"stopped by id", [](Runtime&, SceneObject*, Component* c) { c->StopAllRoutines(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    auto* o = rt.CreateObject("o");
    auto* holder = o->AddComponent<Holder>();
    int count = 0;
    // Started on the component, not the object, so that removing the component alone must end it
    // too.
    holder->StartRoutine(Forever(&count));
    rt.RunFrames(3);
    EXPECT_EQ(count, 4);
    c.act(rt, o, holder);
    rt.RunFrames(3);
    // Still 4 after three more frames: the routine did not get even one further pass after the
    // stop.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);
  }
}

TEST(RoutineTest, InactiveOwnerRefusesToStartWithAWarning) {
  Runtime rt;
  LogCapture log;
  auto* o = rt.CreateObject("sleeper");
  o->SetActive(false);
  int count = 0;
  // An id of 0 means not started. The count stays 0 because creating the routine does not run its
  // body; only StartRoutine does.
  EXPECT_EQ(o->StartRoutine(Forever(&count)), 0u);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started: its object sleeper is inactive or destroyed"));
}

TEST(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  Runtime rt;
  LogCapture log;
  auto* o = rt.CreateObject("o");
  int count = 0;
  o->StartRoutine([]() -> Routine {
    co_await WaitFrame();
    throw std::runtime_error("boom");
  }());
  o->StartRoutine(Forever(&count));
  rt.RunFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine stopped by an exception: boom"));
  // One pass at the start and one in each of the two frames, so the exception in the first frame
  // cost this routine nothing.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(rt.RunningRoutineCount(), 1u);
}

TEST(RoutineTest, RoutineStartedByARoutineFirstResumesOnALaterFrame) {
  Runtime rt;
  auto* o = rt.CreateObject("o");
  std::vector<std::string> order;
  o->StartRoutine([](SceneObject* self, std::vector<std::string>* out) -> Routine {
    co_await WaitFrame();
    out->push_back("outer");
    // Started while the runtime is resuming routines: it runs to its first wait at once, but must
    // not be resumed again in that same pass, or "inner resumed" would show after the first Tick.
    self->StartRoutine([](std::vector<std::string>* out2) -> Routine {
      out2->push_back("inner start");
      co_await WaitFrame();
      out2->push_back("inner resumed");
    }(out));
  }(o, &order));
  rt.Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner start"}));
  rt.Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner start", "inner resumed"}));
}

}  // namespace
