#pragma once
// Tap logs: a text of taps, one per line "FRAME X Y" (the frame on which the tap lands, counted
// from 1 for the first frame after the level was started, and the world point tapped); "#" starts
// a comment, blank lines are ignored. docs/tap-log.md describes the format.
//
// A replay feeds each tap as a mouse press and release on the screen point of its world point in
// its frame, so the taps go through the board camera and level play's tap (ArrowGameManager::TapAt)
// exactly like a player's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ArrowCore/ArrowGameManager.h"
#include "Engine/core/Math.h"
#include "Engine/input/Input.h"

namespace Engine {
class Runtime;
}

namespace ArrowCore {

struct Tap {
  long long frame = 0;
  Engine::Vector2 world;
  int line = 0;  // line of the tap log it came from
};

struct TapLogParse {
  std::vector<Tap> taps;
  std::string error;  // "NAME:LINE: what is wrong", empty when the log is good
  explicit operator bool() const { return error.empty(); }
};

// Reads a tap log; `name` (the file name) starts every error message. Frames must be whole
// numbers from 1 to InputLimits::MaxTapFrame and strictly increase from tap to tap (one pointer
// taps at most once a frame); coordinates must be finite numbers; a log above
// InputLimits::MaxTapLogBytes is refused whole (Core/Configs/InputLimits.h).
TapLogParse ParseTapLog(std::string_view text, const std::string& name);

// Feeds the taps of a log into the input at their frames. Taps stop once the level is lost: the
// defeat view covers the board.
class TapLogInput : public Engine::IInputSource {
public:
  explicit TapLogInput(std::vector<Tap> taps, long long firstFrame = 1) : _taps(std::move(taps)), _firstFrame(firstFrame) {}
  void Pump(Engine::Input& input, Engine::Runtime& runtime) override;
  size_t Fed() const { return _next; }

private:
  std::vector<Tap> _taps;
  size_t _next = 0;
  long long _firstFrame;
};

struct ReplayResult {
  PlayState state = PlayState::Idle;
  int hearts = 0;
  int lines = 0;
  long long frames = 0;  // frames run
  // "result: win|lose|playing hearts=H lines=L"
  std::string Line() const;
};

// Plays `taps` on the level that `game` has just started: runs frames until the last tap has
// landed and nothing is under way any more (no build, no moving or returning line, no win
// sequence), or until `maxExtraFrames` after the last tap.
ReplayResult ReplayTaps(Engine::Runtime& runtime, ArrowGameManager& game, const std::vector<Tap>& taps,
                        long long maxExtraFrames = 60LL * 600);

}  // namespace ArrowCore
