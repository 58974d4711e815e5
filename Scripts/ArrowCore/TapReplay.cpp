/*
 * Turns a tap log into a list of taps and plays it back through the runtime's normal input step.
 * ParseTapLog accepts the whole log or none of it, and leaves the taps in rising frame order,
 * which TapLogInput relies on to walk them with a single index. ReplayTaps installs that source,
 * ticks the runtime until the level settles or the frame limit is reached, and then reads the
 * outcome from the game manager.
 */
#include "ArrowCore/TapReplay.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Core/Configs/InputLimits.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/Words.h"
#include "Engine/render/Camera.h"

namespace ArrowCore {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A field of the log in an error message: outside input, so escaped (a control byte must not
// reach the terminal or a log) and cut short.
std::string Shown(std::string_view field) {
  // The cut is made before escaping, so the escaped text can come out longer than 40 characters.
  constexpr size_t kMax = 40;
  std::string shown = Engine::PrintableAddress(field.substr(0, kMax));
  if (field.size() > kMax) shown += "...";
  return shown;
}

bool ReadFloat(std::string_view text, float& out) {
  // strtof needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  float v = std::strtof(copy.c_str(), &end);
  // Comparing the end pointer refuses trailing text such as "1.5x"; the finite test refuses "nan",
  // "inf" and values that overflow to infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

TapLogParse ParseTapLog(std::string_view text, const std::string& name) {
  namespace Limits = Core::Configs::InputLimits;
  TapLogParse result;
  if (text.size() > Limits::MaxTapLogBytes) {
    result.error = name + ": " + Limits::TooLarge("the tap log", text.size(), Limits::MaxTapLogBytes);
    return result;
  }
  int lineNumber = 0;
  long long lastFrame = 0;
  size_t pos = 0;
  // `<=` lets an empty text, or the empty piece after a final newline, pass once as a blank line;
  // the checks of `end` against the size then leave the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Taps read before the bad line are dropped too, so a caller never gets half a log.
    auto fail = [&](const std::string& why) {
      result.taps.clear();
      result.error = name + ":" + std::to_string(lineNumber) + ": " + why;
      return result;
    };
    auto fields = Engine::SplitWords(line);
    if (fields.size() != 3) return fail("expected \"FRAME X Y\", found " + std::to_string(fields.size()) + " fields");
    long long frame = 0;
    auto [ptr, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), frame);
    // The error code catches text without digits and numbers too big for long long; the pointer
    // test catches leftovers, as in "12a".
    if (ec != std::errc() || ptr != fields[0].data() + fields[0].size()) return fail("frame \"" + Shown(fields[0]) + "\" is not a whole number");
    if (frame < 1) return fail("frame " + std::to_string(frame) + " is before the first frame (1)");
    if (frame > Limits::MaxTapFrame)
      return fail("frame " + std::to_string(frame) + " is after the last frame a tap log may use (" +
                  std::to_string(Limits::MaxTapFrame) + ")");
    // lastFrame starts at 0 and moves on only after a line has been read completely. After a tap
    // on frame 30, a second one on 30 is refused and 31 is accepted.
    if (frame <= lastFrame)
      return fail("frame " + std::to_string(frame) + " does not come after the previous tap's frame " + std::to_string(lastFrame));
    Tap tap;
    tap.frame = frame;
    tap.line = lineNumber;
    if (!ReadFloat(fields[1], tap.world.x)) return fail("x \"" + Shown(fields[1]) + "\" is not a number");
    if (!ReadFloat(fields[2], tap.world.y)) return fail("y \"" + Shown(fields[2]) + "\" is not a number");
    lastFrame = frame;
    result.taps.push_back(tap);
    if (end == text.size()) break;
  }
  return result;
}

// Converts the runtime's frame number to the log's, which starts at 1: with _firstFrame 101 and
// 100 frames counted so far, the frame about to run is 100 + 1 - 100 = 1.
void TapLogInput::Pump(Engine::Input& input, Engine::Runtime& runtime) {
  // The runtime counts the frame about to run only after its input step.
  long long frame = runtime.frameCount() + 1 - (_firstFrame - 1);
  while (_next < _taps.size() && _taps[_next].frame < frame) ++_next;  // missed (should not happen)
  if (_next >= _taps.size() || _taps[_next].frame != frame) return;
  // The tap is used up before the Lost check, so Fed() also counts taps that were held back after
  // a defeat.
  const Tap& tap = _taps[_next++];
  if (auto* game = ArrowGameManager::Instance(); game && game->State() == PlayState::Lost) return;
  Engine::Camera* camera = Engine::Camera::Main(runtime);
  // Converted at the moment of the tap, because the camera may have moved since the log's earlier
  // taps.
  Engine::Vector2 screen = camera ? camera->WorldToScreen(tap.world) : tap.world;
  input.SetMousePosition(screen);
  input.PressMouse(0);
  input.ReleaseMouse(0);
}

std::string ReplayResult::Line() const {
  const char* word = state == PlayState::Won ? "win" : state == PlayState::Lost ? "lose" : "playing";
  return std::string("result: ") + word + " hearts=" + std::to_string(hearts) + " lines=" + std::to_string(lines);
}

// `maxExtraFrames` counts from the last tap, not from the start: with the last tap on frame 50 and
// a limit of 10, at most 60 frames run. An empty list has its last tap at 0, so the run ends as
// soon as the game is not busy.
ReplayResult ReplayTaps(Engine::Runtime& runtime, ArrowGameManager& game, const std::vector<Tap>& taps, long long maxExtraFrames) {
  // Set to the next frame to run, so that the first Tick below is frame 1 of the log.
  TapLogInput source(taps, runtime.frameCount() + 1);
  runtime.SetInputSource(&source);
  const long long start = runtime.frameCount();
  const long long lastTap = taps.empty() ? 0 : taps.back().frame;
  // A tick may destroy the manager, so it is looked up again through this reference on each pass
  // instead of using `game`.
  Engine::Ref<ArrowGameManager> watched = game.RefAs<ArrowGameManager>();
  while (!runtime.QuitRequested()) {
    long long ran = runtime.frameCount() - start;
    ArrowGameManager* g = watched.Get();
    if (!g) break;
    // Being idle ends the run only once the last tap's frame has run; pauses between taps do not.
    if (ran >= lastTap && !g->IsBusy()) break;
    if (ran >= lastTap + maxExtraFrames) break;
    runtime.Tick();
  }
  // `source` is local to this function, so the runtime must let go of it before the return.
  runtime.SetInputSource(nullptr);
  ReplayResult result;
  result.frames = runtime.frameCount() - start;
  // If the manager is gone, the result keeps its defaults (Idle, no hearts, no lines) and only
  // `frames` is filled in.
  if (ArrowGameManager* g = watched.Get()) {
    result.state = g->State();
    result.hearts = g->heart;
    result.lines = static_cast<int>(g->GetAllLines().size());
  }
  return result;
}

}  // namespace ArrowCore
