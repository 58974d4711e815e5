/*
 * Checks how a Sequence lays tweens, pauses and callbacks on one timeline and plays them as the
 * runtime ticks. Each test builds a TweenWorld with a fixed frame time, adds steps, runs frames,
 * and compares the animated values, the callback log or the warnings with expected ones. Steps go
 * in before the sequence starts, since a started one refuses more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/anim/TweenShortcuts.h"
#include "Engine/core/Log.h"
#include "TweenTestSupport.h"

using namespace Engine;

namespace {

// Records "name@frame" for each callback.
struct EventLog {
  explicit EventLog(Runtime& rt) : rt(rt) {}
  // The frame number is read when the callback fires. The callback points back at this log, so the
  // log must stay alive and in place while a tween can call it.
  std::function<void()> Mark(std::string name) {
    return [this, name] { lines.push_back(name + "@" + std::to_string(rt.frameCount())); };
  }
  Runtime& rt;
  std::vector<std::string> lines;
};

// At 0.25 s a frame, a ends at 0.5 s (frame 2), the interval at 1.0 s (frame 4) and b at 1.5 s
// (frame 6). Callbacks take no time, so cb1 shares frame 2 with the end of a. The seventh frame
// shows that nothing moves after the end.
TEST(SequenceTest, AppendIntervalAndCallbacksFollowTheTimeline) {
  TweenWorld w;  // 0.25 s frames
  EventLog log(w.rt);
  float a = 0, b = 0;
  Sequence seq = w.tweens.CreateSequence();
  seq.Append(w.FloatTo(&a, 4, 0.5).OnComplete(log.Mark("a")))
      .AppendCallback(log.Mark("cb1"))
      .AppendInterval(0.5)
      .AppendCallback(log.Mark("cb2"))
      .Append(w.FloatTo(&b, 2, 0.5).OnComplete(log.Mark("b")))
      .OnComplete(log.Mark("seq"));
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
  std::vector<std::pair<float, float>> values;
  for (int i = 0; i < 7; ++i) {
    w.rt.Tick();
    values.push_back({a, b});
  }
  EXPECT_EQ(values, (std::vector<std::pair<float, float>>{{2, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 2}}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a@2", "cb1@2", "cb2@4", "b@6", "seq@6"}));
  EXPECT_FALSE(seq.IsActive());
}

// One 5 s frame passes the whole 0.5 s timeline, so the frame numbers tell nothing apart and the
// order must come from the timeline.
TEST(SequenceTest, OneLongStepRunsEverythingInTimelineOrder) {
  TweenWorld w(5.0);
  EventLog log(w.rt);
  float a = 0, b = 0;
  auto seq = w.tweens.CreateSequence();
  seq.AppendCallback(log.Mark("start"))
      .Append(w.FloatTo(&a, 1, 0.25).OnComplete(log.Mark("a")))
      .AppendCallback(log.Mark("mid"))
      .Append(w.FloatTo(&b, 1, 0.25).OnComplete(log.Mark("b")))
      .AppendCallback(log.Mark("end"))
      .OnComplete(log.Mark("seq"));
  w.rt.Tick();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start@1", "a@1", "mid@1", "b@1", "end@1", "seq@1"}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

// Join starts b together with a at 0 s. After frame 1, a is 4 * 0.25 = 1, b is half way at 4 and c
// only starts; after frame 2, b and c have ended.
TEST(SequenceTest, JoinAndInsertPlaceTweensInParallel) {
  TweenWorld w;
  float a = 0, b = 0, c = 0, d = 0;
  auto seq = w.tweens.CreateSequence();
  seq.Append(w.FloatTo(&a, 4, 1.0))
      .Join(w.FloatTo(&b, 8, 0.5))
      .Insert(0.25, w.FloatTo(&c, 1, 0.25))
      .InsertCallback(1.5, [&] { d = 1; });
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);  // the callback at 1.5 s extends the timeline
  w.rt.Tick();
  EXPECT_EQ((std::vector<float>{a, b, c}), (std::vector<float>{1, 4, 0}));
  w.rt.Tick();
  EXPECT_EQ((std::vector<float>{a, b, c}), (std::vector<float>{2, 8, 1}));
  w.rt.RunFrames(3);
  EXPECT_EQ(d, 0);
  w.rt.Tick();
  EXPECT_EQ(d, 1);
}

// The steps take 12 and 6 frames. The second must start from the 1.05 the first one left: read at
// creation, its start would be 0 and the scale would drop below the lower bound checked here.
TEST(SequenceTest, EachStepReadsItsStartValueWhenTheTimelineReachesIt) {
  TweenWorld w(1.0 / 60.0);
  SceneObject* panel = w.rt.CreateObject("panel");
  panel->localScale = Vector3{0, 0, 0};
  long long doneAt = -1;
  std::vector<float> scales;
  auto seq = w.tweens.CreateSequence();
  seq.Append(ScaleTo(panel, 1.05f, 0.2)).Append(ScaleTo(panel, 1.0f, 0.1)).OnComplete([&] {
    doneAt = w.rt.frameCount();
  });
  for (int i = 0; i < 20; ++i) {
    w.rt.Tick();
    scales.push_back(panel->localScale.x);
  }
  EXPECT_EQ(scales[11], 1.05f);  // frame 12 ends the first step exactly
  for (size_t i = 12; i < 17; ++i) {
    EXPECT_LT(scales[i], 1.05f);
    EXPECT_GT(scales[i], 1.0f);
  }
  EXPECT_EQ(scales[17], 1.0f);
  EXPECT_EQ(doneAt, 18);
}

// A loop lasts two frames. With Restart, frame 2 ends loop one and begins loop two, so it shows 0
// and logs both end and zero. With Yoyo, frame 2 rests on 4 and end is logged once at the turn.
TEST(SequenceTest, LoopsReplayCallbacksOrRunBackwards) {
  struct Case {
    const char* name;
    LoopType type;
    std::vector<float> values;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      // Restart: the tween is rewound to its start value and the timeline plays again from 0.
      {"restart", LoopType::Restart, {2, 0, 2, 4, 4},
       {"zero@1", "mid@1", "end@2", "zero@2", "mid@3", "end@4", "loop@4"}},
      // Yoyo: the second loop runs back, firing callbacks as the playhead crosses them.
      {"yoyo", LoopType::Yoyo, {2, 4, 2, 0, 0}, {"zero@1", "mid@1", "end@2", "mid@3", "zero@4", "loop@4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    EventLog log(w.rt);
    float a = 0;
    auto seq = w.tweens.CreateSequence();
    // mid is added last but sits at 0.25 s, so it fires before end: time decides, not the order of
    // these calls.
    seq.AppendCallback(log.Mark("zero"))
        .Append(w.FloatTo(&a, 4, 0.5))
        .AppendCallback(log.Mark("end"))
        .InsertCallback(0.25, log.Mark("mid"))
        .SetLoops(2, c.type)
        .OnStepComplete([] {})
        .OnComplete(log.Mark("loop"));
    std::vector<float> values;
    for (size_t i = 0; i < c.values.size(); ++i) {
      w.rt.Tick();
      values.push_back(a);
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(log.lines, c.events);
  }
}

TEST(SequenceTest, KillWithAndWithoutCompletion) {
  struct Case {
    const char* name;
    bool complete;
    std::pair<float, float> values;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"stop", false, {2, 0}, {}},
      {"complete", true, {4, 2}, {"a@1", "mid@1", "b@1", "seq@1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    EventLog log(w.rt);
    float a = 0, b = 0;
    auto seq = w.tweens.CreateSequence();
    seq.Append(w.FloatTo(&a, 4, 0.5).OnComplete(log.Mark("a")))
        .AppendCallback(log.Mark("mid"))
        .Append(w.FloatTo(&b, 2, 0.5).OnComplete(log.Mark("b")))
        .OnComplete(log.Mark("seq"));
    w.rt.Tick();
    // a is half way at 2. With completion the rest of the timeline runs inside this call, which is
    // why all its events carry frame 1.
    seq.Kill(c.complete);
    w.rt.RunFrames(6);
    EXPECT_EQ(std::make_pair(a, b), c.values);
    EXPECT_EQ(log.lines, c.events);
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
  }
}

// The callback completes the sequence while that sequence is being advanced. The later steps must
// run once, in frame 1, and the interrupted advance must not run them again.
TEST(SequenceTest, CallbackThatCompletesItsOwnSequenceFinishesItOnce) {
  TweenWorld w;
  EventLog log(w.rt);
  float a = 0, b = 0;
  Sequence seq = w.tweens.CreateSequence();
  seq.AppendCallback([&] { seq.Kill(true); })
      .Append(w.FloatTo(&a, 4, 0.5).OnComplete(log.Mark("a")))
      .Append(w.FloatTo(&b, 2, 0.5).OnComplete(log.Mark("b")))
      .OnComplete(log.Mark("seq"));
  w.rt.RunFrames(4);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a@1", "b@1", "seq@1"}));
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 2);
}

// After one frame the scale is half way from 1 to 3. If only the step is bound to o, a runs on and
// the sequence completes in frame 4; if the sequence is bound, all of it dies and a stays at 1.
TEST(SequenceTest, DestroyedTargetDropsOnlyItsStepUnlessTheSequenceIsBound) {
  for (bool bindSequence : {false, true}) {
    SCOPED_TRACE(bindSequence ? "sequence bound to the object" : "only the step bound");
    TweenWorld w;
    EventLog log(w.rt);
    SceneObject* o = w.rt.CreateObject("o");
    float a = 0;
    auto seq = w.tweens.CreateSequence();
    seq.Append(ScaleTo(o, 3.0f, 0.5).SetEase(Ease::Linear)).Join(w.FloatTo(&a, 4, 1.0)).OnComplete(log.Mark("seq"));
    if (bindSequence) seq.SetTarget(o);
    w.rt.Tick();
    EXPECT_EQ(o->localScale.x, 2);
    w.rt.Destroy(o);
    w.rt.RunFrames(4);
    if (bindSequence) {
      EXPECT_EQ(a, 1);
      EXPECT_TRUE(log.lines.empty());
    } else {
      EXPECT_EQ(a, 4);
      EXPECT_EQ(log.lines, (std::vector<std::string>{"seq@4"}));
    }
    EXPECT_FALSE(seq.IsActive());
  }
}

// The count of 1 is the move inside the sequence; the sequence itself is not counted and its other
// tween plays on.
TEST(SequenceTest, KillTargetReachesTweensInsideSequences) {
  TweenWorld w;
  SceneObject* o = w.rt.CreateObject("o");
  float a = 0;
  auto seq = w.tweens.CreateSequence();
  seq.Append(LocalMoveXTo(o, 4, 1.0).SetEase(Ease::Linear)).Join(w.FloatTo(&a, 4, 1.0));
  w.rt.Tick();
  EXPECT_EQ(w.tweens.KillTarget(o), 1);
  w.rt.RunFrames(4);
  EXPECT_EQ(o->localPosition.x, 1);
  EXPECT_EQ(a, 4);
}

// The inner length is one delay plus two loops, 0.25 + 2 * 0.25 = 0.75 s. At 0.5 s the second loop
// begins, so a still reads 0 in frame 2.
TEST(SequenceTest, NestedSequencesDelaysAndLoopsAddUp) {
  TweenWorld w;
  float a = 0, b = 0;
  auto inner = w.tweens.CreateSequence();
  inner.Append(w.FloatTo(&a, 2, 0.25).SetLoops(2).SetDelay(0.25));  // 0.75 s
  auto outer = w.tweens.CreateSequence();
  outer.Append(inner).Append(w.FloatTo(&b, 1, 0.25));
  EXPECT_DOUBLE_EQ(outer.Duration(), 1.0);
  std::vector<std::pair<float, float>> values;
  for (int i = 0; i < 4; ++i) {
    w.rt.Tick();
    values.push_back({a, b});
  }
  EXPECT_EQ(values, (std::vector<std::pair<float, float>>{{0, 0}, {0, 0}, {2, 0}, {2, 1}}));
  EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST(SequenceTest, EaseOfTheSequenceShapesItsTimeline) {
  TweenWorld w;
  float a = 0;
  auto seq = w.tweens.CreateSequence();
  seq.Append(w.FloatTo(&a, 4, 1.0)).SetEase(Ease::InQuad);
  w.rt.RunFrames(2);
  EXPECT_EQ(a, 1);  // timeline at InQuad(0.5) = 0.25 s
  w.rt.RunFrames(2);
  EXPECT_EQ(a, 4);
}

TEST(SequenceTest, RefusesTweensItCannotOwn) {
  TweenWorld w;
  float v = 0;
  struct Case {
    const char* name;
    std::function<void(Sequence&, TweenWorld&)> add;
    const char* warning;
  };
  const Case cases[] = {
      {"itself", [](Sequence& s, TweenWorld&) { s.Append(s); }, "Sequence: a sequence cannot contain itself"},
      {"killed", [&](Sequence& s, TweenWorld& w) {
         Tween t = w.FloatTo(&v, 1, 1);
         t.Kill();
         s.Append(t);
       }, "Sequence: an empty or killed tween cannot be added"},
      {"twice", [&](Sequence& s, TweenWorld& w) {
         Tween t = w.FloatTo(&v, 1, 1);
         s.Append(t).Append(t);
       }, "Sequence: the tween is already part of a sequence"},
      {"already playing", [&](Sequence& s, TweenWorld& w) {
         Tween t = w.FloatTo(&v, 1, 1);
         s.Pause();  // an empty sequence would finish on the first frame
         w.rt.Tick();
         s.Append(t);
       }, "Sequence: the tween has already started playing on its own"},
      {"after start", [&](Sequence& s, TweenWorld& w) {
         // The interval keeps the sequence unfinished after one frame, so the refusal comes from
         // its having started.
         s.AppendInterval(1);
         w.rt.Tick();
         s.Append(w.FloatTo(&v, 1, 1));
       }, "Sequence: nothing can be added once it has started"},
      {"parent into child", [&](Sequence& s, TweenWorld& w) {
         auto inner = w.tweens.CreateSequence();
         s.Append(inner);
         inner.Append(s);
       }, "Sequence: a sequence cannot contain itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so an earlier warning cannot satisfy this check.
    LogCapture log;
    auto seq = w.tweens.CreateSequence();
    c.add(seq, w);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    seq.Kill();
  }
}

// v reaches 2 in frame 2 and is still 2 in frame 3, where a second yoyo loop would have brought it
// back to 1.
TEST(SequenceTest, ForEverLoopInsideASequencePlaysOnce) {
  TweenWorld w;
  LogCapture log;
  float v = 0;
  auto seq = w.tweens.CreateSequence();
  seq.Append(w.FloatTo(&v, 2, 0.5).SetLoops(-1, LoopType::Yoyo));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: a tween looping for ever plays once inside a sequence"));
  w.rt.RunFrames(3);
  EXPECT_EQ(v, 2);
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
