// Tap logs: the "FRAME X Y" text that the headless player (--taps) reads and replays.
//
// Each input is parsed (ParseTapLog); a log that parses and ends within ten seconds of play is
// also replayed on a small fixed level in a fresh board scene, exactly as the headless player
// does. Longer logs are only parsed here, so that one input never costs more than a moment.
// Properties: a refused log says where and why, in one plain line; an accepted log has frames
// from 1 that strictly increase and finite coordinates; the replay ends, never with more hearts
// or lines than it began with; log lines stay plain.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/PlayServices.h"
#include "ArrowCore/TapReplay.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Runtime.h"
#include "FuzzCheck.h"
#include "ArrowCore/LevelMgr.h"

namespace {
using namespace ArrowCore;

constexpr long long kReplayedFrames = 600;

// Three lines on a 4 x 4 board: one free, one blocked by it, one pointing at the edge.
constexpr const char* kLevel =
    R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[12,8,4]},{"Indices":[1,0]},{"Indices":[15,11,7,3]}]})";

class QuietServices : public IPlayServices {
public:
  void OpenDefeat(std::function<void()>) override {}
  void OpenVictory(std::function<void()>) override {}
  void PlayEffect(const std::string&) override {}
  void Vibrate() override {}
  void TrackEvent(const std::string&) override {}
  std::string CaptionText(int level) override { return "Level " + std::to_string(level); }
  void LevelUnavailable(int, const std::string& message, std::function<void()>) override {
    FUZZ_CHECK(false, "the fixed level could not be played: " + message);
  }
};

void Replay(const TapLogParse& parse) {
  static const std::shared_ptr<LevelData> level = std::make_shared<LevelData>(*LevelData::FromJson(kLevel).level);
  QuietServices services;
  SetPlayServices(&services);
  {
    Engine::Runtime runtime;
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    Game::Mgr::LevelMgr::Create()->preLoadLevels[1] = level;
    BoardSceneOptions options;
    options.enableGenerateAnimation = false;
    BoardScene scene = BuildBoardScene(runtime, options);
    scene.game->Init(scene.hearts, nullptr, 1, scene.slider);
    runtime.Tick();
    int hearts = scene.game->heart;
    int lines = static_cast<int>(scene.game->GetAllLines().size());
    ReplayResult result = ReplayTaps(runtime, *scene.game, parse.taps, 120);
    FUZZ_CHECK(result.frames <= parse.taps.back().frame + 120, "the replay ran past its frame limit");
    FUZZ_CHECK(result.hearts <= hearts && result.hearts >= 0, "hearts out of range after the replay");
    FUZZ_CHECK(result.lines <= lines, "lines appeared during the replay");
    runtime.SendApplicationQuit();
  }
  Core::Mgr::EventMgr::Terminate();
  SetPlayServices(nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietPlainLog();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TapLogParse parse = ParseTapLog(text, "taps.txt");
  if (!parse) {
    FUZZ_CHECK(parse.error.rfind("taps.txt:", 0) == 0, "the error does not name the file: " + parse.error);
    FUZZ_CHECK(parse.taps.empty(), "a refused log kept taps");
    for (unsigned char c : parse.error) FUZZ_CHECK(c >= 0x20 && c != 0x7f, "control byte in the error: " + parse.error);
    return 0;
  }
  long long last = 0;
  for (const Tap& tap : parse.taps) {
    FUZZ_CHECK(tap.frame > last, "frames do not strictly increase");
    FUZZ_CHECK(std::isfinite(tap.world.x) && std::isfinite(tap.world.y), "a coordinate is not finite");
    last = tap.frame;
  }
  if (!parse.taps.empty() && last <= kReplayedFrames) Replay(parse);
  return 0;
}
