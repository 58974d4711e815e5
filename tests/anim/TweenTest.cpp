/*
 * Checks single tweens through their Tween handles and the TweenManager that a Runtime advances
 * once a frame. A tween reads its start value when it begins to play, writes values through a
 * setter, and reports through callbacks; it ends by finishing, by a kill, or with its target
 * object. Many tests use TweenWorld's 0.25 s frames, in which a linear 1 s tween covers a quarter
 * of its way each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/anim/TweenShortcuts.h"
#include "Engine/core/Log.h"
#include "TweenTestSupport.h"

using namespace Engine;

namespace {

TEST(TweenTest, ManagerIsInstalledOnceAsTheRuntimesTweensStep) {
  Runtime rt;
  TweenManager& a = TweenManager::Of(rt);
  EXPECT_EQ(rt.TweenStep(), &a);
  // A second call must find the installed manager; a second manager would not be the one the
  // runtime steps.
  EXPECT_EQ(&TweenManager::Of(rt), &a);
  EXPECT_EQ(&TweenManager::Current(), &a);
}

// From 2 to 10 in four frames is 2 a frame. The fifth shows that a finished tween neither moves
// nor completes again, and its handle still answers IsComplete after the manager has dropped it.
TEST(TweenTest, FloatTweenAdvancesByFrameTimeAndEndsExactly) {
  TweenWorld w;  // 0.25 s per frame
  float v = 2;
  int completions = 0;
  Tween t = w.FloatTo(&v, 10, 1.0).OnComplete([&] { ++completions; });
  EXPECT_EQ(v, 2);  // nothing moves before the first frame
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    w.rt.Tick();
    seen.push_back(v);
  }
  EXPECT_EQ(seen, (std::vector<float>{4, 6, 8, 10, 10}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

// 1/60 has no exact binary form, so sixty added steps may miss 1.0 by a hair; the tween must still
// end on frame 60 and not 61. The end value must be written as given, not computed from the start.
TEST(TweenTest, OneSecondAtSixtyFramesEndsOnTheSixtiethFrameWithTheExactEndValue) {
  TweenWorld w(1.0 / 60.0);
  float v = 0.7f;  // 0.7 + (0.1 - 0.7) * 1 rounds to 0.100000024 in float
  long long doneAt = -1;
  w.FloatTo(&v, 0.1f, 1.0, Ease::OutElastic).OnComplete([&] { doneAt = w.rt.frameCount(); });
  w.rt.RunFrames(59);
  EXPECT_NE(v, 0.1f);
  EXPECT_EQ(doneAt, -1);
  w.rt.Tick();
  EXPECT_EQ(v, 0.1f);  // bit-exact, not merely close
  EXPECT_EQ(doneAt, 60);
}

// The delay uses up two frames. Frame 3 then gives 6 + (10 - 6) * 0.25 = 7; a start read at
// creation would give 2.5.
TEST(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
  TweenWorld w;
  float v = 0;
  w.FloatTo(&v, 10, 1.0).SetDelay(0.5);
  v = 6;  // changed after creation, before the tween starts
  w.rt.Tick();
  w.rt.Tick();
  EXPECT_EQ(v, 6);  // still waiting (0.5 s)
  w.rt.Tick();
  EXPECT_EQ(v, 7);
  w.rt.RunFrames(3);
  EXPECT_EQ(v, 10);
}

TEST(TweenTest, TypedValuesInterpolatePerComponentAndIntsRound) {
  TweenWorld w;
  int count = 0;
  Vector2 v2{0, 0};
  Vector3 v3{1, 1, 1};
  Color c = Color::Black();
  // The ease is set by hand because To gives new tweens the manager's default ease, which is not
  // linear.
  w.tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 3, 1.0).SetEase(Ease::Linear);
  w.tweens.To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -8}, 1.0).SetEase(Ease::Linear);
  w.tweens.To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, 1}, 1.0).SetEase(Ease::Linear);
  w.tweens.To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1.0).SetEase(Ease::Linear);
  w.rt.Tick();
  EXPECT_EQ(count, 1);  // 0.75 rounds to 1
  EXPECT_EQ(v2, (Vector2{1, -2}));
  EXPECT_EQ(v3, (Vector3{1.5f, 2, 1}));
  EXPECT_EQ(c, (Color{0.25f, 0.125f, 0, 0.75f}));
  w.rt.Tick();
  EXPECT_EQ(count, 2);  // 1.5 rounds up
  w.rt.RunFrames(2);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST(TweenTest, DefaultEaseAppliesToNewTweens) {
  TweenWorld w;
  EXPECT_EQ(w.tweens.defaultEase, Ease::OutQuad);
  float v = 0;
  // Calls To directly, since FloatTo would set a linear ease and hide the default.
  w.tweens.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0);
  w.rt.RunFrames(2);
  EXPECT_FLOAT_EQ(v, 0.75f);  // OutQuad(0.5)
}

// A loop lasts two frames. At an inner Restart boundary the value shown is the new loop's start,
// 0, not the end 4; after the last loop it rests on that loop's end, which for Yoyo is 0 after two
// loops and 4 after three.
TEST(TweenTest, LoopsRestartOrYoyo) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each 0.25 s frame, a 0.5 s tween from 0 to 4
    int stepCompletions;
  };
  const Case cases[] = {
      {"restart twice", 2, LoopType::Restart, {2, 0, 2, 4, 4}, 2},
      {"yoyo twice", 2, LoopType::Yoyo, {2, 4, 2, 0, 0}, 2},
      {"yoyo three times", 3, LoopType::Yoyo, {2, 4, 2, 0, 2, 4, 4}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    float v = 0;
    int steps = 0, completes = 0;
    Tween t = w.FloatTo(&v, 4, 0.5).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
      w.rt.Tick();
      seen.push_back(v);
    }
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(steps, c.stepCompletions);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.CompletedLoops(), c.loops);
    EXPECT_FALSE(t.IsActive());
  }
}

// Two hundred loops is an even number, so a yoyo is back at 0. The step count is compared exactly:
// time lost or gained at each loop end would add up to a wrong count or value here.
TEST(TweenTest, InfiniteYoyoRunsForThousandsOfFramesAndStaysInStep) {
  TweenWorld w(1.0 / 60.0);
  float v = 0;
  int steps = 0;
  Tween t = w.FloatTo(&v, 1, 0.5).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  w.rt.RunFrames(6000);  // 100 s = 200 half-second loops, ending back at the start
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(steps, 200);
  EXPECT_NEAR(v, 0, 1e-6);
  w.rt.RunFrames(15);  // a quarter second further: half way up
  EXPECT_NEAR(v, 0.5, 1e-5);
  t.Kill();
  w.rt.Tick();
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(TweenTest, KillWithAndWithoutCompletion) {
  struct Case {
    const char* name;
    bool complete;
    float valueAfter;
    int completions;
  };
  const Case cases[] = {{"stop where it is", false, 2, 0}, {"jump to the end", true, 8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    float v = 0;
    int completions = 0;
    Tween t = w.FloatTo(&v, 8, 1.0).OnComplete([&] { ++completions; });
    w.rt.Tick();
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    w.rt.RunFrames(5);
    EXPECT_EQ(v, c.valueAfter);
    EXPECT_EQ(completions, c.completions);
    t.Kill(true);  // a second kill on a finished handle does nothing
    t.Restart();
    // The handle is dead, so this callback must not be attached; adding 10 would make even one
    // call show.
    t.SetEase(Ease::InQuad).OnComplete([&] { completions += 10; });
    w.rt.RunFrames(5);
    EXPECT_EQ(completions, c.completions);
  }
}

// No frame runs here. Complete skips the 3 s delay and finishes inside the call.
TEST(TweenTest, CompleteDuringDelayReadsTheStartAndSetsTheEnd) {
  TweenWorld w;
  float v = 1;
  int completions = 0;
  Tween t = w.FloatTo(&v, 5, 1.0).SetDelay(3).OnComplete([&] { ++completions; });
  t.Complete();
  EXPECT_EQ(v, 5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, EmptyHandleIsHarmless) {
  Tween t;
  t.SetEase(Ease::OutBack).SetLoops(3).OnComplete([] {});
  t.Kill(true);
  t.Restart();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(t.Elapsed(), 0);
}

TEST(TweenTest, HandleOutlivesItsRuntime) {
  Tween t;
  float v = 0;
  {
    TweenWorld w;
    t = w.FloatTo(&v, 1, 10).OnComplete([&v] { v = -1; });
    w.rt.Tick();
  }
  EXPECT_FALSE(t.IsActive());
  // With completion asked for, a handle still tied to the tween would set v to -1.
  t.Kill(true);
  EXPECT_NE(v, -1);
}

TEST(TweenTest, PausedTweenHoldsItsValue) {
  TweenWorld w;
  float v = 0;
  Tween t = w.FloatTo(&v, 4, 1.0);
  w.rt.Tick();
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  w.rt.RunFrames(3);
  EXPECT_EQ(v, 1);
  // Play goes on from the 0.25 s already played; the three paused frames are not caught up.
  t.Play();
  w.rt.Tick();
  EXPECT_EQ(v, 2);
}

TEST(TweenTest, KeptTweenCanRestartAfterCompletion) {
  TweenWorld w;
  float v = 0;
  int completions = 0;
  Tween t = w.FloatTo(&v, 4, 0.5).SetAutoKill(false).OnComplete([&] { ++completions; });
  w.rt.RunFrames(3);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(v, 4);
  // Restart writes the start value at once, without waiting for a frame. SetAutoKill(false) is
  // what keeps the finished tween alive for it.
  t.Restart();
  EXPECT_EQ(v, 0);  // back to the start value it read
  w.rt.Tick();
  EXPECT_EQ(v, 2);
  w.rt.Tick();
  EXPECT_EQ(completions, 2);
}

// The new tween is made during frame 2's step but must not move in it: frame 2 still reads 4, and
// frames 3 and 4 bring v back to 0.
TEST(TweenTest, TweenMadeInACompletionStartsOnTheNextFrame) {
  TweenWorld w;
  float v = 0;
  std::vector<float> seen;
  w.FloatTo(&v, 4, 0.5).OnComplete([&] { w.FloatTo(&v, 0, 0.5); });
  for (int i = 0; i < 5; ++i) {
    w.rt.Tick();
    seen.push_back(v);
  }
  EXPECT_EQ(seen, (std::vector<float>{2, 4, 2, 0, 0}));
}

TEST(TweenTest, CallbackMayKillOtherTweensAndItself) {
  TweenWorld w;
  float a = 0, b = 0;
  Tween tb = w.FloatTo(&b, 4, 1.0);
  // Declared before it is assigned, so that the callback can capture it by reference and kill the
  // tween it belongs to.
  Tween ta;
  ta = w.FloatTo(&a, 4, 1.0).OnUpdate([&] {
    if (a >= 2) {
      tb.Kill();
      ta.Kill();
    }
  });
  w.rt.RunFrames(4);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);  // b moved in the same step before a's update killed it
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

// Scale goes from 1 to 1.25 in frame 1. The single update shows that the mark set by Destroy is
// enough to stop the tween in frame 2, while the object itself is still there until that frame
// ends.
TEST(TweenTest, TargetDestroyedMidTweenKillsWithoutTouchingIt) {
  TweenWorld w;
  SceneObject* o = w.rt.CreateObject("box");
  int completions = 0, updates = 0;
  Tween t = ScaleTo(o, 2.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
  w.rt.Tick();
  EXPECT_EQ(o->localScale, (Vector3{1.25f, 1.25f, 1.25f}));
  EXPECT_TRUE(w.tweens.IsTweening(o));
  w.rt.Destroy(o);  // marked now, gone at the end of the next frame
  w.rt.RunFrames(5);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(TweenTest, ComponentTargetDiesWithItsObject) {
  struct Marker : Component {};
  TweenWorld w;
  SceneObject* o = w.rt.CreateObject("o");
  auto* m = o->AddComponent<Marker>();
  float v = 0;
  // The tween moves a plain float; SetTarget is its only link to the component and, through it, to
  // the object.
  Tween t = w.FloatTo(&v, 4, 1.0).SetTarget(m);
  w.rt.Tick();
  t.Pause();  // paused tweens are dropped with their target too
  w.rt.Destroy(o);
  w.rt.RunFrames(3);
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, KillTargetStopsOnlyThatObjectsTweens) {
  TweenWorld w;
  SceneObject* a = w.rt.CreateObject("a");
  SceneObject* b = w.rt.CreateObject("b");
  int completions = 0;
  ScaleTo(a, 3.0f, 1.0).SetEase(Ease::Linear);
  LocalMoveTo(a, Vector3{4, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  LocalMoveYTo(b, 8, 1.0).SetEase(Ease::Linear);
  w.rt.Tick();
  EXPECT_EQ(w.tweens.KillTarget(a, false), 2);
  EXPECT_EQ(w.tweens.KillTarget(a, true), 0);  // nothing left to kill
  w.rt.RunFrames(4);
  EXPECT_EQ(a->localScale.x, 1.5f);
  EXPECT_EQ(a->localPosition.x, 1);
  EXPECT_EQ(b->localPosition.y, 8);
  EXPECT_EQ(completions, 0);

  // Killed with completion before its first frame: x jumps from 1 to -2 and OnComplete runs inside
  // the call.
  LocalMoveXTo(a, -2, 1.0).OnComplete([&] { ++completions; });
  EXPECT_EQ(w.tweens.KillTarget(a, true), 1);
  EXPECT_EQ(a->localPosition.x, -2);
  EXPECT_EQ(completions, 1);
}

TEST(TweenTest, KillAllStopsEverything) {
  TweenWorld w;
  float a = 0, b = 0;
  w.FloatTo(&a, 1, 1.0);
  w.FloatTo(&b, 1, 1.0).SetLoops(-1);
  EXPECT_EQ(w.tweens.KillAll(true), 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);  // a for-ever loop completes the loop in progress
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(TweenTest, ShortcutOnNoObjectGivesAnEmptyHandle) {
  TweenWorld w;
  LogCapture log;
  Tween t = ScaleTo(nullptr, 2.0f, 1.0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween: no object to animate"));
}

}  // namespace
