/*
 * Turns random draws into mouse, finger, wheel and key events scripted on coming frames of the
 * input source. Next swaps the player's sequence in, and Choose then picks a weighted action and
 * passes its start frame to a helper that scripts the events. The helpers draw from Engine::Random
 * directly, so they must run inside that swap. The order of the draws is part of the behaviour:
 * adding or moving one changes what a seed plays from there on.
 */
#include "RandomPlayer.h"

#include <algorithm>
#include <vector>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/LineController.h"
#include "Engine/core/Random.h"
#include "Engine/core/Runtime.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"

namespace Soak {

using Engine::Random;
using Engine::Vector2;

// Both kinds of drag share one counter. A new action needs a case here and, if it gets its own
// counter, a line in operator+= as well, or sums lose it.
void ActionCounts::Count(Action action) {
  switch (action) {
    case Action::LineTap: ++lineTaps; break;
    case Action::ScreenTap: ++screenTaps; break;
    case Action::MouseDrag:
    case Action::TouchDrag: ++drags; break;
    case Action::Wheel: ++wheels; break;
    case Action::Pinch: ++pinches; break;
    case Action::Key: ++keys; break;
    case Action::Pause: ++pauses; break;
    case Action::Resize: ++resizes; break;
  }
}

ActionCounts& ActionCounts::operator+=(const ActionCounts& o) {
  lineTaps += o.lineTaps;
  screenTaps += o.screenTaps;
  drags += o.drags;
  wheels += o.wheels;
  pinches += o.pinches;
  keys += o.keys;
  pauses += o.pauses;
  resizes += o.resizes;
  return *this;
}

// Do not nest these: `own` is updated only on destruction, so an inner one would replay the outer
// one's draws. That is why Choose and its helpers do not call Draw.
RandomPlayer::OwnSequence::OwnSequence(Random::State& own) : _own(own), _saved(Random::GetState()) { Random::SetState(own); }

RandomPlayer::OwnSequence::~OwnSequence() {
  // The advanced state must be stored before the saved one is put back; otherwise the next action
  // would repeat the same draws.
  _own = Random::GetState();
  Random::SetState(_saved);
}

// InitState works on the process-wide generator, so its state is saved and restored around the
// seeding, and creating a player does not disturb other draws.
RandomPlayer::RandomPlayer(Engine::Runtime& runtime, Engine::ScriptedInputSource& input, uint32_t seed) : _runtime(runtime), _input(input) {
  Random::State saved = Random::GetState();
  Random::InitState(seed);
  _state = Random::GetState();
  Random::SetState(saved);
}

// Advances the same sequence as Next, so an extra call changes the actions that follow.
int32_t RandomPlayer::Draw(int32_t min, int32_t max) {
  OwnSequence own(_state);
  return Random::Range(min, max);
}

Action RandomPlayer::Next(ArrowCore::ArrowGameManager* game) {
  OwnSequence own(_state);
  return Choose(game);
}

Vector2 RandomPlayer::RandomScreenPoint() const {
  // A little beyond the screen's edges too: pointers can be reported there.
  float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // On a screen 1000 wide, x runs from -50 to 1050. The size is read on each call, so a resize
  // takes effect at once.
  return {Random::Range(-0.05f * w, 1.05f * w), Random::Range(-0.05f * h, 1.05f * h)};
}

long long RandomPlayer::StartFrame() const {
  // Starts after both the current frame and the last scripted one, so actions do not overlap. At
  // frame 100 with events scripted up to 104, the action starts on 105, 106 or 107.
  long long next = std::max(_runtime.frameCount() + 1, _input.LastFrame() + 1);
  return next + Random::Range(0, 3);  // 0 to 2 idle frames between actions
}

void RandomPlayer::LineOrScreenTap(Vector2 screen, long long frame) {
  if (Random::Range(0, 2) == 0) _input.Click(frame, screen);
  else _input.Tap(frame, 0, screen);
}

// Press on `frame`, 2 to 12 evenly spaced moves on the frames after it, release one frame after
// the last move. With 4 steps and a delta of 400 the moves lie at 100, 200, 300 and 400. The end
// point is not clamped to the screen.
void RandomPlayer::Drag(bool touch, long long frame) {
  Vector2 at = RandomScreenPoint();
  Vector2 delta{Random::Range(-400.0f, 400.0f), Random::Range(-400.0f, 400.0f)};
  int steps = Random::Range(2, 13);
  if (touch) _input.TouchDown(frame, 0, at);
  else _input.MouseDown(frame, at);
  for (int i = 1; i <= steps; ++i) {
    Vector2 p = at + delta * (static_cast<float>(i) / static_cast<float>(steps));
    if (touch) _input.TouchMove(frame + i, 0, p);
    else _input.MouseMove(frame + i, p);
  }
  Vector2 end = at + delta;
  // Now and then a finger drag is cancelled by the system instead of lifted.
  if (touch && Random::Range(0, 8) == 0) _input.TouchCancel(frame + steps + 1, 0, end);
  else if (touch) _input.TouchUp(frame + steps + 1, 0, end);
  else _input.MouseUp(frame + steps + 1, end);
}

// Two fingers on a horizontal line, the same distance either side of a fixed centre. From 300 to
// 600 apart in 3 steps, the moves are at 400, 500 and 600; an end smaller than the start pinches
// inwards.
void RandomPlayer::Pinch(long long frame) {
  Vector2 centre = RandomScreenPoint();
  float start = Random::Range(60.0f, 500.0f);
  float end = Random::Range(60.0f, 700.0f);
  int steps = Random::Range(3, 11);
  auto place = [&](float d, long long f, bool down) {
    Vector2 a{centre.x - d / 2, centre.y}, b{centre.x + d / 2, centre.y};
    if (down) {
      _input.TouchDown(f, 0, a);
      _input.TouchDown(f, 1, b);
    } else {
      _input.TouchMove(f, 0, a);
      _input.TouchMove(f, 1, b);
    }
  };
  place(start, frame, true);
  for (int i = 1; i <= steps; ++i) place(start + (end - start) * static_cast<float>(i) / static_cast<float>(steps), frame + i, false);
  // The fingers leave one after the other, as they do.
  float last = end / 2;
  // Finger 1 lifts first, which leaves finger 0 down alone for one frame.
  _input.TouchUp(frame + steps + 1, 1, {centre.x + last, centre.y});
  _input.TouchUp(frame + steps + 2, 0, {centre.x - last, centre.y});
}

Action RandomPlayer::Choose(ArrowCore::ArrowGameManager* game) {
  const long long frame = StartFrame();
  // The limits below are cumulative, in thousandths: 560 line taps, 220 screen taps, 70 mouse
  // drags, 40 finger drags, 50 wheel, 25 pinches, 20 keys, 12 pauses and 3 resizes.
  const int roll = Random::Range(0, 1000);
  Action action;
  if (roll < 560) action = Action::LineTap;
  else if (roll < 780) action = Action::ScreenTap;
  else if (roll < 850) action = Action::MouseDrag;
  else if (roll < 890) action = Action::TouchDrag;
  else if (roll < 940) action = Action::Wheel;
  else if (roll < 965) action = Action::Pinch;
  else if (roll < 985) action = Action::Key;
  else if (roll < 997) action = Action::Pause;
  else action = Action::Resize;

  switch (action) {
    case Action::LineTap: {
      Engine::Camera* camera = Engine::Camera::Main(_runtime);
      std::vector<ArrowCore::LineController*> lines;
      if (game) lines = game->GetAllLines();
      // Null entries go first, so that the index is drawn only over lines that can be used.
      std::erase(lines, nullptr);
      ArrowCore::LineController* line = lines.empty() ? nullptr : lines[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(lines.size())))];
      if (!camera || !line || line->points.empty()) {
        // Changes the returned action too, so the caller is told what was really scripted.
        action = Action::ScreenTap;
        LineOrScreenTap(RandomScreenPoint(), frame);
        break;
      }
      // A point of the line, a little off it now and then (a near miss).
      Vector2 world = line->points[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(line->points.size())))];
      // One time in four the point moves by up to 0.6 on each axis, in world units, since this
      // comes before the conversion to the screen.
      if (Random::Range(0, 4) == 0) world = world + Vector2{Random::Range(-0.6f, 0.6f), Random::Range(-0.6f, 0.6f)};
      LineOrScreenTap(camera->WorldToScreen(world), frame);
      break;
    }
    case Action::ScreenTap:
      LineOrScreenTap(RandomScreenPoint(), frame);
      break;
    case Action::MouseDrag:
      Drag(false, frame);
      break;
    case Action::TouchDrag:
      Drag(true, frame);
      break;
    case Action::Wheel: {
      int ticks = Random::Range(1, 4);
      float sign = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
      // One to three ticks on successive frames, all in the same direction.
      for (int i = 0; i < ticks; ++i) _input.Wheel(frame + i, {0, sign});
      break;
    }
    case Action::Pinch:
      Pinch(frame);
      break;
    case Action::Key: {
      static constexpr Engine::KeyCode keys[] = {Engine::KeyCode::H, Engine::KeyCode::Plus, Engine::KeyCode::Minus};
      // The upper bound is exclusive and must match the number of entries in `keys`.
      Engine::KeyCode key = keys[Random::Range(0, 3)];
      _input.KeyDown(frame, key);
      _input.KeyUp(frame + 1, key);
      break;
    }
    case Action::Pause:
    case Action::Resize:
      break;
  }
  return action;
}

}  // namespace Soak
