// The monkey as the program runs it: a short run on a fixed seed passes, its event log replays to
// the same events and the same end, and the logs of the faults it found replay to a pass once
// those faults are fixed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "App/Monkey/MonkeyLog.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Datas/UserData.h"
#include "generator/ProcessSupport.h"

namespace {

namespace fs = std::filesystem;

using GeneratorTest::Quote;
using GeneratorTest::ReadAll;
using Scratch = GeneratorTest::ScratchDir;

struct Outcome {
  int status = -1;
  std::string out;
  std::string FirstLine() const { return out.substr(0, out.find('\n')); }
};

// Runs the game program with `args`; the failure's files go to `out`.
Outcome Monkey(const std::vector<std::string>& args, const fs::path& out) {
  std::string command = Quote((fs::path(UNSPOOL_TEST_BINARY_DIR) / "unspool").string()) + " --monkey";
  for (const auto& a : args) command += " " + Quote(a);
  command += " --out " + Quote(out.string()) + " >" + Quote((out / "stdout").string()) + " 2>&1";
  fs::create_directories(out);
  int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAll(out / "stdout");
  return run;
}

App::Monkey::EventLog Load(const fs::path& path) {
  App::Monkey::EventLog log;
  std::string error;
  EXPECT_TRUE(App::Monkey::ParseLog(ReadAll(path), log, error)) << path << ": " << error;
  return log;
}

TEST(MonkeyRun, ShortRunOverTwoLivesPasses) {
  Scratch scratch;
  Outcome run = Monkey({"--events", "2500", "--seed", "41", "--life-events", "1500", "--log", (scratch.path() / "run.log").string()},
                       scratch.path());
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.out.starts_with("monkey: passed: ")) << run.out;
  App::Monkey::EventLog log = Load(scratch.path() / "run.log");
  ASSERT_GE(log.lives.size(), 2u) << "a restart on the same data folder";
  size_t events = 0, checks = 0;
  for (const auto& life : log.lives) {
    ASSERT_FALSE(life.events.empty());
    EXPECT_EQ(life.events.back().kind, App::Monkey::EventKind::End);
    for (const auto& e : life.events) {
      events += e.kind != App::Monkey::EventKind::Check && e.kind != App::Monkey::EventKind::End;
      checks += e.kind == App::Monkey::EventKind::Check;
    }
  }
  EXPECT_GE(events, 2500u);
  EXPECT_GT(checks, 0u) << "the dead-end probe ran";
}

// The same seed gives the same events; the replay of a log applies exactly its events and ends as
// the run ended (passed, or the same failure on the same frame).
TEST(MonkeyRun, ReplayOfALogRunsTheSameEventsAndEndsTheSameWay) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"a run that passes", {"--events", "1500", "--seed", "41", "--life-events", "900"}},
      {"a run that may fail early", {"--events", "400", "--seed", "16"}},
  };
  for (const Case& c : cases) {
    Scratch scratch;
    std::vector<std::string> first = c.args;
    first.insert(first.end(), {"--log", (scratch.path() / "first.log").string()});
    Outcome run = Monkey(first, scratch.path() / "first");
    std::vector<std::string> second = c.args;
    second.insert(second.end(), {"--log", (scratch.path() / "again.log").string()});
    Outcome again = Monkey(second, scratch.path() / "again");
    EXPECT_EQ(again.status, run.status) << c.what << ": the same seed";
    auto x = Load(scratch.path() / "first.log"), y = Load(scratch.path() / "again.log");
    ASSERT_EQ(x.lives.size(), y.lives.size()) << c.what;
    for (size_t i = 0; i < x.lives.size(); ++i) EXPECT_EQ(x.lives[i].events, y.lives[i].events) << c.what << " life " << i + 1;
    Outcome replay = Monkey({"--replay", (scratch.path() / "first.log").string(), "--log", (scratch.path() / "replay.log").string()},
                            scratch.path() / "replay");
    EXPECT_EQ(replay.status, run.status) << c.what << "\n" << run.out << replay.out;
    if (run.status == 0) EXPECT_TRUE(replay.out.starts_with("monkey: passed: ")) << replay.out;
    else EXPECT_EQ(replay.FirstLine(), run.FirstLine()) << c.what;
    auto a = Load(scratch.path() / "first.log"), b = Load(scratch.path() / "replay.log");
    ASSERT_EQ(a.lives.size(), b.lives.size()) << c.what;
    for (size_t i = 0; i < a.lives.size(); ++i) EXPECT_EQ(a.lives[i].events, b.lives[i].events) << c.what << " life " << i + 1;
  }
}

TEST(MonkeyRun, FailureLeavesItsEventLogAndScreenshot) {
  // A log whose probe judges the home screen while the settings screen is still open.
  Scratch scratch;
  const fs::path log = scratch.path() / "stuck.log";
  {
    Outcome run = Monkey({"--events", "1500", "--seed", "41", "--life-events", "900", "--log", (scratch.path() / "base.log").string()},
                         scratch.path() / "base");
    ASSERT_EQ(run.status, 0) << run.out;
  }
  App::Monkey::EventLog base = Load(scratch.path() / "base.log");
  // The first life up to its first check, then Esc on the home or game screen (which opens the
  // settings screen) and a check half a second later: the settings screen is still on top.
  App::Monkey::EventLog stuck;
  stuck.seed = base.seed;
  stuck.eventsAsked = base.eventsAsked;
  stuck.lives.push_back({base.lives[0].seed, {}});
  long long frame = 0;
  for (const auto& e : base.lives[0].events) {
    stuck.lives[0].events.push_back(e);
    frame = e.frame;
    if (e.kind == App::Monkey::EventKind::Check) break;
  }
  App::Monkey::Event esc;
  esc.frame = frame + 1;
  esc.kind = App::Monkey::EventKind::KeyDown;
  esc.key = Engine::KeyCode::Escape;
  stuck.lives[0].events.push_back(esc);
  esc.frame = frame + 2;
  esc.kind = App::Monkey::EventKind::KeyUp;
  stuck.lives[0].events.push_back(esc);
  App::Monkey::Event check;
  check.frame = frame + 30;
  check.kind = App::Monkey::EventKind::Check;
  stuck.lives[0].events.push_back(check);
  std::ofstream(log) << App::Monkey::FormatLog(stuck);

  Outcome replay = Monkey({"--replay", log.string()}, scratch.path() / "out");
  EXPECT_EQ(replay.status, 1) << replay.out;
  EXPECT_NE(replay.out.find("monkey: FAILED: life 1 frame " + std::to_string(frame + 30) + ": dead end: "), std::string::npos) << replay.out;
  EXPECT_NE(replay.out.find("PanelSettings"), std::string::npos) << replay.out;
  const fs::path png = scratch.path() / "out" / "monkey-failure.png";
  ASSERT_TRUE(fs::exists(png)) << replay.out;
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  App::Monkey::EventLog written = Load(scratch.path() / "out" / "monkey-failure.log");
  ASSERT_FALSE(written.comments.empty());
  EXPECT_TRUE(written.comments.back().starts_with("failure: life 1 frame")) << written.comments.back();
}

// A failure may come on a frame after the life's last event (a judgment during a wait, a crash in
// a frame of its own): its log runs on to that frame, so that the replay gets there and fails the
// same way, and the failing life's stderr is still there after the screenshot's replay.
TEST(MonkeyRun, AFailureBetweenEventsReplaysToItsFrameAndKeepsItsStderr) {
  Scratch scratch;
  const fs::path baseLog = scratch.path() / "base.log";
  ASSERT_EQ(Monkey({"--events", "400", "--seed", "5", "--log", baseLog.string()}, scratch.path() / "base").status, 0);
  // The first frame of life 1 on which no event comes, after a few events.
  const App::Monkey::EventLog base = Load(baseLog);
  const auto& events = base.lives.at(0).events;
  long long frame = 0;
  for (size_t i = 10; i + 1 < events.size() && frame == 0; ++i)
    if (events[i + 1].frame > events[i].frame + 1) frame = events[i].frame + 1;
  ASSERT_GT(frame, 0) << "no frame without events";
  const std::string failure = "monkey: FAILED: life 1 frame " + std::to_string(frame) + ": a failure asked for";

  setenv("UNSPOOL_MONKEY_FAIL_FRAME", std::to_string(frame).c_str(), 1);
  Outcome run = Monkey({"--events", "400", "--seed", "5"}, scratch.path() / "run");
  Outcome replay = Monkey({"--replay", (scratch.path() / "run" / "monkey-failure.log").string()}, scratch.path() / "replay");
  unsetenv("UNSPOOL_MONKEY_FAIL_FRAME");

  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_TRUE(run.FirstLine().starts_with(failure)) << run.out;
  const App::Monkey::EventLog log = Load(scratch.path() / "run" / "monkey-failure.log");
  ASSERT_FALSE(log.lives.empty());
  const auto& written = log.lives[0].events;
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back().kind, App::Monkey::EventKind::End);
  EXPECT_EQ(written.back().frame, frame);
  EXPECT_EQ(replay.status, 1) << replay.out;
  EXPECT_TRUE(replay.FirstLine().starts_with(failure)) << replay.out;
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(scratch.path() / "run"))
    if (entry.path().filename().string().starts_with("monkey-scratch-"))
      kept = ReadAll(entry.path() / "life-1.err").find("a failure asked for on frame " + std::to_string(frame)) !=
             std::string::npos;
  EXPECT_TRUE(kept) << "the failing life's stderr is gone";
}

// A data folder whose saved user record is broken fails the first life before any input.
// A replay log that cannot be read is refused, and nothing of the run that never started is left.
TEST(MonkeyRun, ARefusedReplayLeavesNoScratchFolder) {
  Scratch scratch;
  const fs::path out = scratch.path() / "out";
  Outcome run = Monkey({"--replay", (scratch.path() / "no-such.log").string()}, out);
  EXPECT_EQ(run.status, 2) << run.out;
  for (const auto& entry : fs::directory_iterator(out))
    EXPECT_EQ(entry.path().filename().string().rfind("monkey-scratch-", 0), std::string::npos) << entry.path();
}

TEST(MonkeyRun, BrokenSavedRecordFailsTheLifeThatFindsIt) {
  struct Case {
    const char* what;
    std::function<std::string()> record;
    std::string failure;
  };
  auto with = [](auto change) {
    return [change] {
      Game::Datas::UserRunData data;
      change(data);
      return Game::Datas::WriteRecordJson(data);
    };
  };
  const Case cases[] = {
      {"level 0", with([](auto& d) { d.level = 0; }), "the saved level is 0"},
      {"theme 5", with([](auto& d) { d.theme = 5; }), "the saved theme is 5"},
      {"drag speed 2", with([](auto& d) { d.slide = 2; }), "the saved drag speed is out of range"},
      {"group 3", with([](auto& d) { d.abType = 3; }), "the saved A/B group is 3"},
      {"tutorial step 9", with([](auto& d) { d.guideStep = 9; }), "the saved tutorial step is 9"},
      {"not JSON", [] { return std::string("{level"); }, "the saved user record is not readable"},
      {"wrong type", [] { return std::string(R"({"level":"one"})"); }, "the saved user record has members of the wrong type"},
  };
  for (const Case& c : cases) {
    Scratch scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    {
      auto store = Engine::KeyValueStore::Open(data);
      ASSERT_TRUE(store->SetString(Game::Datas::UserData::SaveKey, c.record()));
      ASSERT_TRUE(store->Save());
    }
    Outcome run = Monkey({"--events", "50", "--seed", "3", "--data-dir", data.string()}, scratch.path() / "out");
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.out;
    EXPECT_TRUE(run.FirstLine().starts_with("monkey: FAILED: life 1 frame 0: at the start of life 1: " + c.failure))
        << c.what << "\n" << run.out;
  }
}

// With --editor the lives walk the level editor: the run passes, its log says so and replays to
// the same events, and what the editor's Save button writes lands in the life's data folder,
// never in the asset folder.
TEST(MonkeyRun, TheEditorRunPassesReplaysAndSavesOnlyIntoItsDataFolder) {
  Scratch scratch;
  const fs::path assets = scratch.path() / "assets", data = scratch.path() / "data";
  fs::copy(fs::path(UNSPOOL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  auto files = [](const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) out.push_back(fs::relative(entry.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> shipped = files(assets);
  const std::string log = (scratch.path() / "run.log").string();
  Outcome run = Monkey({"--editor", "--events", "3000", "--seed", "5", "--life-events", "2000", "--assets", assets.string(),
                        "--data-dir", data.string(), "--log", log},
                       scratch.path() / "out");
  ASSERT_EQ(run.status, 0) << run.out;
  App::Monkey::EventLog recorded = Load(log);
  EXPECT_TRUE(recorded.editor);
  ASSERT_GE(recorded.lives.size(), 2u);

  EXPECT_EQ(files(assets), shipped) << "the editor saved into the asset folder";
  ASSERT_TRUE(fs::is_directory(data / "editor-levels")) << "the run never saved a level: pick a seed that does";
  EXPECT_FALSE(fs::is_empty(data / "editor-levels"));

  const std::string again = (scratch.path() / "again.log").string();
  Outcome replay = Monkey({"--replay", log, "--assets", assets.string(), "--log", again}, scratch.path() / "out2");
  ASSERT_EQ(replay.status, 0) << replay.out;
  App::Monkey::EventLog replayed = Load(again);
  EXPECT_TRUE(replayed.editor);
  ASSERT_EQ(replayed.lives.size(), recorded.lives.size());
  for (size_t i = 0; i < recorded.lives.size(); ++i) EXPECT_EQ(replayed.lives[i].events, recorded.lives[i].events) << "life " << i + 1;
}

// 10^5 events, in both builds: some 8 s in the normal build, 40 s in the sanitizer build.
TEST(MonkeyRun, LongRunPasses) {
  Scratch scratch;
  Outcome run = Monkey({"--events", "100000", "--seed", "1"}, scratch.path());
  EXPECT_EQ(run.status, 0) << run.out;
}

// Event logs of faults the monkey found, replayed: each failed on the code it was recorded on and
// passes now that its fault is mended. Logs of dead ends and crashes end at the fault with a probe
// made afresh, so that what follows is judged on the game as it is, not on the presses of the old
// probe. `--no-key-check` where the log was recorded without that check (to get past the
// typed-key fault and find the others).
struct Fault {
  const char* log;
  bool keyCheck;
  // The saved records the failing life started on, for a log cut out of a later life.
  std::vector<std::pair<const char*, std::string>> texts = {};
  std::vector<std::pair<const char*, int>> ints = {};
};

void ReplayPasses(const Fault& fault) {
  Scratch scratch;
  std::vector<std::string> args = {"--replay", std::string(UNSPOOL_SOURCE_DIR) + "/tests/monkey/fixtures/" + fault.log};
  if (!fault.keyCheck) args.push_back("--no-key-check");
  if (!fault.texts.empty() || !fault.ints.empty()) {
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    auto store = Engine::KeyValueStore::Open(data);
    for (const auto& [key, text] : fault.texts) ASSERT_TRUE(store->SetString(key, text));
    for (const auto& [key, value] : fault.ints) ASSERT_TRUE(store->SetInt(key, value));
    args.insert(args.end(), {"--data-dir", data.string()});
  }
  Outcome replay = Monkey(args, scratch.path());
  EXPECT_EQ(replay.status, 0) << fault.log << "\n" << replay.out;
}

// Typing "a" into the level field of the settings screen switches the automatic player on.
TEST(MonkeyFaults, TypedLetterStaysInTheTextField) { ReplayPasses({"typed-a-reaches-game.log", true}); }
// Typing "-" into the same field zooms the board out (in the second life, after a restart).
TEST(MonkeyFaults, TypedMinusStaysInTheTextField) { ReplayPasses({"typed-minus-zooms-board.log", true}); }
// Esc on the defeat screen closes it and leaves a lost board with no way on.
TEST(MonkeyFaults, EscapeOnDefeatDoesNotStrandTheGame) { ReplayPasses({"escape-on-defeat-strands.log", false}); }
// Esc on the victory screen closes it and leaves a finished board with no Next.
TEST(MonkeyFaults, EscapeOnVictoryDoesNotStrandTheGame) { ReplayPasses({"escape-on-victory-strands.log", false}); }
// Home, settings, a number in "Go to level", Go: the camera controller keeps the zoom slider of
// a game screen that is gone (AddressSanitizer: heap-use-after-free in SliderModel::SetRange from
// CameraController::InitializeZoomSlider; in the normal build free(): invalid pointer or a
// segmentation fault).
TEST(MonkeyFaults, GoToLevelFromSettingsDoesNotCrash) { ReplayPasses({"go-to-level-crash.log", false}); }
// "Routine stopped by an exception: std::bad_alloc" logged: the same gone zoom slider, reached
// through CameraController::ResetZoomSlider (its listener list read from freed memory). What the
// normal build does then depends on what the freed memory holds, so there this replay may pass
// with the fault still in; the sanitizer build reports the heap use after free every time.
TEST(MonkeyFaults, NoBadAllocInARoutine) { ReplayPasses({"bad-alloc-error.log", false}); }
// The settings screen's drag speed (0 to 1) saved as -0.39 in the normal build: the same gone
// zoom slider, whose freed memory the settings slider's value came from (the sanitizer build
// reports the heap use after free on the Go press before it). As above, only the sanitizer
// build shows it every time.
TEST(MonkeyFaults, SavedDragSpeedStaysInRange) { ReplayPasses({"slider-saves-out-of-range.log", false}); }

}  // namespace

// Play, settings, Home, then the mouse wheel: the camera zooms through the zoom slider of the game
// screen that went home (AddressSanitizer: heap-use-after-free in SliderModel::Clamp from
// CameraController::ApplyZoom). Found with the screens' slider release undone on a scratch branch.
TEST(MonkeyFaults, WheelAfterGoingHomeLeavesTheGoneSliderAlone) { ReplayPasses({"wheel-after-home-freed-slider.log", false}); }
// The judge's own fault, found by the long run (seed 3, life 9): a level jumped to past the saved
// one and won saves the level after it (saved 3, level 4 won, saved 5), which it took for a rise
// without a win. Replayed on the records that life started on.
TEST(MonkeyFaults, AWonJumpMayLiftTheSavedLevelByMore) {
  ReplayPasses({"won-jump-lifts-saved-level.log", true,
                {{"UserData", R"({"level":3,"sfx":false,"music":true,"shake":true,"slide":0.44637308,"language":0,"guideStep":3,"theme":2,"abType":1})"},
                 {"LocalizationCache", "zh-Hans"},
                 {"LevelBest.0", R"({"hearts":"31"})"},
                 {"EnergyData", R"({"energy":5,"nextRecoveryTime":"","lastUpdateTime":""})"},
                 {"DailyData", R"({"wins":[]})"}},
                {{"DesktopLogin", 1}}});
}
// The judge's own fault, found by the long run (seed 6, life 31): + typed into the level field on
// the frame its Go to level built level 1515, whose new framing the judge took for the key's zoom.
// Replayed on the records that life started on.
TEST(MonkeyFaults, ANewBoardsFramingIsNotATypedZoom) {
  ReplayPasses({"zoom-on-a-new-board.log", true,
                {{"UserData", R"({"level":29,"sfx":true,"music":true,"shake":false,"slide":1.0,"language":0,"guideStep":3,"theme":2,"abType":0})"},
                 {"LocalizationCache", "ko"},
                 {"LevelBest.0", R"({"hearts":"3------2-3--------1-------11"})"},
                 {"EnergyData", R"({"energy":5,"nextRecoveryTime":"","lastUpdateTime":""})"},
                 {"DailyData", R"({"wins":[]})"}},
                {{"DesktopLogin", 1}}});
}
