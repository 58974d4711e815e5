#pragma once
// A random player for the soak: each call scripts one action on the input source, starting on the
// next frame — a tap on a line in play (its world point through the board camera) or anywhere on
// the screen, with the mouse or a finger; a mouse or finger drag; wheel zoom; a two-finger pinch;
// a desktop key (hint, zoom in, zoom out); and, for the caller to carry out because they are not
// input, a pause/resume or a change of the screen size.
//
// Its draws come from Engine::Random's generator but on a sequence of its own: level play
// reseeds the process-wide source at every level start, which would replay the same "random"
// actions after each restart. The player swaps its own state in around its draws instead.
#include "Engine/core/Math.h"
#include "Engine/core/Random.h"

namespace Engine {
class Runtime;
class ScriptedInputSource;
}  // namespace Engine

namespace ArrowCore {
class ArrowGameManager;
}

namespace Soak {

enum class Action { LineTap, ScreenTap, MouseDrag, TouchDrag, Wheel, Pinch, Key, Pause, Resize };

struct ActionCounts {
  long long lineTaps = 0, screenTaps = 0, drags = 0, wheels = 0, pinches = 0, keys = 0, pauses = 0, resizes = 0;
  long long Taps() const { return lineTaps + screenTaps; }
  void Count(Action action);
  ActionCounts& operator+=(const ActionCounts& other);
};

class RandomPlayer {
public:
  RandomPlayer(Engine::Runtime& runtime, Engine::ScriptedInputSource& input, uint32_t seed);
  // Scripts the next action (Pause and Resize only choose; the caller does them). A line tap
  // without lines in play becomes a screen tap.
  Action Next(ArrowCore::ArrowGameManager* game);
  // A draw in [min, max) from the player's own sequence, for the caller's choices.
  int32_t Draw(int32_t min, int32_t max);

private:
  // Swaps the player's sequence into Engine::Random while it lives.
  class OwnSequence {
  public:
    explicit OwnSequence(Engine::Random::State& own);
    ~OwnSequence();

  private:
    Engine::Random::State& _own;
    Engine::Random::State _saved;
  };
  Action Choose(ArrowCore::ArrowGameManager* game);
  Engine::Vector2 RandomScreenPoint() const;
  long long StartFrame() const;
  void LineOrScreenTap(Engine::Vector2 screen, long long frame);
  void Drag(bool touch, long long frame);
  void Pinch(long long frame);

  Engine::Runtime& _runtime;
  Engine::ScriptedInputSource& _input;
  Engine::Random::State _state;
};

}  // namespace Soak
