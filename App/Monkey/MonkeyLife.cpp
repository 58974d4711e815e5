#include "App/Monkey/MonkeyLife.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

#include "App/AppOptions.h"
#include "App/EditorMode.h"
#include "App/Monkey/MonkeyJudges.h"
#include "App/Monkey/MonkeyRandom.h"
#include "App/Monkey/MonkeyState.h"
#include "App/ProcessServices.h"
#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/DesktopPlay.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/FixedStepDriver.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/Runtime.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/EventSystem.h"
#include "Core/Datas/UserData.h"
#include "Load/GameScenes.h"

namespace App::Monkey {
namespace {

using Engine::KeyCode;
using Engine::Vector2;

// What a frame may change of the board besides what is typed: its level, its play state and the
// screen it is framed for.
struct BoardMark {
  int level = 0;
  int state = -1;
  Engine::PixelSize screen;
  bool operator==(const BoardMark&) const = default;
};

BoardMark MarkBoard() {
  BoardMark mark;
  if (auto* game = ArrowCore::ArrowGameManager::Instance()) {
    mark.level = game->CurrentLevel();
    mark.state = static_cast<int>(game->State());
  }
  mark.screen = Engine::Screen::size();
  return mark;
}

// The saved user record, judged each time its stored text changes.
struct RecordWatch {
  std::string text;
  bool seen = false;
  // The store and its change count at the last read.
  const Engine::KeyValueStore* store = nullptr;
  uint64_t changes = 0;
  int level = 0;
};

constexpr int kSettleFrames = 240;     // a probe waits this long without input for the state to settle
constexpr int kBootSettleFrames = 720;  // the boot's loading takes about 5 s of game time
constexpr int kStableFrames = 60;     // a screen on top unchanged this long is not going anywhere by itself
constexpr int kStrandedFrames = 180;  // a finished level without a result screen this long is stranded
constexpr int kProbeSteps = 10;        // Esc presses and close/back/next presses before a dead end
constexpr size_t kPathEvents = 60;     // events kept for the report of a failure

const std::vector<std::string> kProbeButtons = {"Next", "GiveUp", "Close", "Back", "Retry", "Login"};

constexpr KeyCode kLetters[] = {KeyCode::A, KeyCode::H, KeyCode::R, KeyCode::B, KeyCode::E, KeyCode::Q, KeyCode::Z};
constexpr KeyCode kOtherKeys[] = {KeyCode::Escape, KeyCode::Return, KeyCode::Backspace, KeyCode::Delete, KeyCode::Left,
                                  KeyCode::Right,  KeyCode::Up,     KeyCode::Down,      KeyCode::Home,   KeyCode::End,
                                  KeyCode::Plus,   KeyCode::Minus,  KeyCode::Tab,       KeyCode::Space,  KeyCode::F1};
constexpr Engine::PixelSize kSizes[] = {{1080, 1920}, {750, 1334}, {1170, 2532}, {1920, 1080}, {800, 600}, {540, 960}, {320, 480}};

// The text a key types on a keyboard, if any.
std::string TypedBy(KeyCode key) {
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('a' + static_cast<int>(key) - static_cast<int>(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(1, static_cast<char>('0' + static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0)));
  if (key == KeyCode::Space) return " ";
  if (key == KeyCode::Plus) return "+";
  if (key == KeyCode::Minus) return "-";
  return "";
}

bool InputKind(EventKind kind) { return kind < EventKind::Resize; }

Engine::ScriptedEvent ToScripted(const Event& e) {
  static constexpr Engine::ScriptedEventKind map[] = {
      Engine::ScriptedEventKind::MouseMove, Engine::ScriptedEventKind::MouseDown,  Engine::ScriptedEventKind::MouseUp,
      Engine::ScriptedEventKind::Wheel,     Engine::ScriptedEventKind::TouchDown,  Engine::ScriptedEventKind::TouchMove,
      Engine::ScriptedEventKind::TouchUp,   Engine::ScriptedEventKind::TouchCancel, Engine::ScriptedEventKind::KeyDown,
      Engine::ScriptedEventKind::KeyUp,     Engine::ScriptedEventKind::Text};
  return {e.frame, map[static_cast<int>(e.kind)], e.position, e.index, e.key, e.text};
}

class LifeRun {
public:
  explicit LifeRun(const LifePlan& plan)
      : _plan(plan), _rng(plan.seed), _runtime(std::make_unique<Engine::FixedStepClock>()), _services(Options(plan), _runtime) {
    Engine::Random::InitState(static_cast<uint32_t>(plan.seed ^ (plan.seed >> 32)));
    _runtime.SetInputSource(&_input);
    if (plan.editor) {
      // The editor as its window opens it (landscape). What its Save button writes goes to the
      // life's data folder, never into the asset folder the window's editor saves levels to.
      Engine::Screen::SetSize({1280, 860});
      _editor = std::make_unique<EditorScene>(_runtime, std::filesystem::path(plan.dataDir) / "editor-levels", 1.0f);
      return;
    }
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
    GameScenes::Register(_runtime);
    _runtime.LoadScene(GameScenes::Boot);
    // The desktop keys and the re-framing on resize, kept across the change to the main scene.
    auto* desktop = _runtime.CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
    _runtime.DontDestroyOnLoad(desktop->sceneObject());
  }

  ~LifeRun() {
    _runtime.SendApplicationQuit();
    _services.catalogue().WaitIdle();
    _runtime.SetInputSource(nullptr);
  }

  int Run() {
    JudgeStoredRecordAtStart();
    if (_plan.replay) Replay();
    else if (_failure.empty()) Draw();
    Report("F " + std::to_string(_runtime.frameCount()));
    if (_plan.stopAfter) return Capture() ? 0 : 4;
    return _failure.empty() ? 0 : 1;
  }

private:
  static AppOptions Options(const LifePlan& plan) {
    AppOptions options;
    options.headless = true;
    options.dataDir = plan.dataDir;
    if (!plan.assetsDir.empty()) options.assetsDir = plan.assetsDir;
    return options;
  }

  // ---- reporting
  void Report(const std::string& line) {
    if (_plan.reportFd < 0) return;
    std::string out = line + "\n";
    const char* p = out.data();
    size_t left = out.size();
    while (left > 0) {
      ssize_t n = ::write(_plan.reportFd, p, left);
      if (n <= 0) return;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  void Fail(const std::string& why) {
    if (!_failure.empty() || _plan.stopAfter) return;
    _failure = why;
    Report("X " + std::to_string(_runtime.frameCount()) + " " + why);
  }
  bool Failed() const { return !_failure.empty(); }

  // ---- frames
  void Schedule(const Event& e) {
    const std::string line = FormatEvent(e);
    Report("E " + line);
    _recent.push_back(line);
    if (_recent.size() > kPathEvents) _recent.pop_front();
    ++_eventsDone;
    if (InputKind(e.kind)) _input.Add(ToScripted(e));
    else _preTick.push_back(e);
    if (e.kind == EventKind::KeyDown) _keyDowns.push_back({e.frame, e.key});
    _lastScheduled = std::max(_lastScheduled, e.frame);
  }

  long long Next() const { return _runtime.frameCount() + 1; }

  void Step() {
    const long long frame = Next();
    for (auto it = _preTick.begin(); it != _preTick.end();) {
      if (it->frame > frame) {
        ++it;
        continue;
      }
      if (it->kind == EventKind::Resize) Engine::Screen::SetSize({it->width, it->height});
      if (it->kind == EventKind::Pause) _runtime.SendApplicationPause(it->index == 1);
      it = _preTick.erase(it);
    }
    bool letterA = false, zoomKey = false;
    while (!_keyDowns.empty() && _keyDowns.front().first <= frame) {
      letterA |= _keyDowns.front().second == KeyCode::A;
      zoomKey |= _keyDowns.front().second == KeyCode::Plus || _keyDowns.front().second == KeyCode::Minus;
      _keyDowns.pop_front();
    }
    const bool focused = _plan.judgeKeys && (letterA || zoomKey) && TextFieldFocused(_runtime);
    const bool autoBefore = focused && AutoPlayOn();
    const float zoomBefore = focused ? BoardZoom(_runtime) : 0;
    const BoardMark boardBefore = focused ? MarkBoard() : BoardMark{};
    if (_plan.frameCell) *_plan.frameCell = frame;
    // Loads land on the next frame, so a run never depends on thread timing.
    Engine::FixedStepDriver(_runtime, _services.catalogue()).Step();
    if (_plan.stopAfter) return;
    if (frame == _askedFailFrame) {
      std::fprintf(stderr, "monkey: a failure asked for on frame %lld\n", frame);
      Fail("a failure asked for by UNSPOOL_MONKEY_FAIL_FRAME");
    }
    // A frame that builds another board or turns play to another state moves the camera and may
    // stop the automatic player by itself, whatever was typed: only the keys of a frame that kept
    // its board are judged.
    const bool steady = focused && MarkBoard() == boardBefore;
    if (steady && letterA && AutoPlayOn() != autoBefore)
      Fail("a key typed into a text field reached the game: A switched the automatic player " +
           std::string(AutoPlayOn() ? "on" : "off"));
    if (steady && zoomKey && BoardZoom(_runtime) != zoomBefore)
      Fail("a key typed into a text field reached the game: + or - zoomed the board");
    if (std::string error = _errors.First(); !error.empty()) Fail("error logged: " + error);
    // What may explain a change of the saved level, seen before the record is judged.
    // The level is taken on the frame play turns to won: the win sequence moves the current
    // level on to the next one as it saves.
    auto* game = ArrowCore::ArrowGameManager::Instance();
    const bool won = game && game->State() == ArrowCore::PlayState::Won;
    if (won && !_playWon) _wonLevel = game->CurrentLevel();
    _playWon = won;
    if (auto* mgr = Core::Mgr::UIMgr::Instance(); mgr && mgr->GetViewById(UIID::PanelSettings)) _settingsFrame = frame;
    JudgeRecord();
  }

  void RunThrough(long long frame) {
    while (_runtime.frameCount() < frame && !Failed() && !_runtime.QuitRequested()) Step();
  }

  // ---- records
  std::optional<Game::Datas::UserRunData> ReadRecord(std::string& why) {
    auto text = Engine::KeyValueStore::Current().GetString(Game::Datas::UserData::SaveKey);
    if (!text) return std::nullopt;
    _record.text = *text;
    return JudgeUserRecord(*text, why);
  }

  void JudgeStoredRecordAtStart() {
    std::string why;
    auto record = ReadRecord(why);
    if (!why.empty()) return Fail("at the start of life " + std::to_string(_plan.number) + ": " + why);
    if (!record) {
      if (_plan.expectedLevel) Fail("the saved user record is gone after the restart (level " + std::to_string(*_plan.expectedLevel) + " was saved)");
      return;
    }
    if (_plan.expectedLevel && record->level != *_plan.expectedLevel)
      return Fail("the saved level is " + std::to_string(record->level) + " after the restart, " +
                  std::to_string(*_plan.expectedLevel) + " was saved");
    _record.seen = true;
    _record.level = record->level;
    Report("L " + std::to_string(record->level));
  }

  void JudgeRecord() {
    // Read again only after a write: the store is this process's own.
    Engine::KeyValueStore& store = Engine::KeyValueStore::Current();
    if (_record.seen && &store == _record.store && store.ChangeCount() == _record.changes) return;
    _record.store = &store;
    _record.changes = store.ChangeCount();
    auto text = store.GetString(Game::Datas::UserData::SaveKey);
    if (!text || (_record.seen && *text == _record.text)) return;
    std::string why;
    auto record = ReadRecord(why);
    if (!why.empty()) return Fail(why);
    if (!record) return;
    const int before = _record.level;
    if (_record.seen && record->level > before) {
      // A win of level N saves the larger of the saved level and N + 1: a level jumped to past the
      // saved one (the skip itself saves nothing) lifts it by more than one when won.
      const bool won = _wonLevel != 0 && record->level == std::max(before, _wonLevel + 1);
      const bool skipped = _settingsFrame >= _runtime.frameCount() - 1;  // the settings screen's level skip
      if (!won && !skipped)
        return Fail("the saved level rose from " + std::to_string(before) + " to " + std::to_string(record->level) + " without a win");
    }
    if (!_record.seen || record->level != before) Report("L " + std::to_string(record->level));
    _record.seen = true;
    _record.level = record->level;
    _wonLevel = 0;
  }

  // ---- replay
  void Replay() {
    for (const Event& e : _plan.replay->events) {
      if (Failed()) return;
      if (_plan.stopAfter && e.frame > *_plan.stopAfter) break;
      if (e.kind == EventKind::Probe) {
        RunThrough(e.frame);
        if (Failed()) return;
        Probe();
        return;
      }
      if (e.kind == EventKind::Check || e.kind == EventKind::End) {
        RunThrough(e.frame);
        if (Failed()) return;
        Schedule(e);
        if (e.kind == EventKind::Check) JudgeRest();
        if (e.kind == EventKind::End) return;
        continue;
      }
      Schedule(e);
    }
    RunThrough(_plan.stopAfter ? *_plan.stopAfter : _lastScheduled);
  }

  // ---- drawing
  void Draw() {
    long long actions = 0, nextProbe = 20 + _rng.Below(40);
    while (_eventsDone < _plan.events && !Failed() && !_runtime.QuitRequested()) {
      std::string before = ScreenSummary(_runtime);
      Act();
      RunThrough(_lastScheduled);
      Wait();
      if (Failed()) break;
      ++actions;
      const bool changed = ScreenSummary(_runtime) != before;
      // The editor has no resting screen to probe for: its lives look for crashes and errors.
      if (!_plan.editor && (actions >= nextProbe || (changed && _rng.Chance(0.1)))) {
        Probe();
        nextProbe = actions + 60 + _rng.Below(90);
      }
    }
    if (!Failed()) {
      Event end;
      end.frame = std::max<long long>(1, _runtime.frameCount());
      end.kind = EventKind::End;
      Schedule(end);
    }
  }

  void Wait() {
    const int r = _rng.Below(100);
    const int frames = r < 80 ? 0 : r < 97 ? 1 + _rng.Below(2) : r < 99 ? 3 + _rng.Below(8) : 20 + _rng.Below(40);
    RunThrough(_runtime.frameCount() + frames);
  }

  Event Make(long long frame, EventKind kind, Vector2 p = {}, int index = 0) {
    Event e;
    e.frame = frame;
    e.kind = kind;
    e.position = p;
    e.index = index;
    return e;
  }

  Vector2 Inside(const Engine::Rect& r) {
    return {std::round(r.x + r.width * (0.1f + 0.8f * _rng.Unit())), std::round(r.y + r.height * (0.1f + 0.8f * _rng.Unit()))};
  }
  Vector2 Anywhere() {
    const Engine::PixelSize s = Engine::Screen::size();
    return {std::round(-20 + (s.width + 40) * _rng.Unit()), std::round(-20 + (s.height + 40) * _rng.Unit())};
  }

  // A press and its release, on the next frame or (a quick one, or a slow frame) on the same.
  void Click(Vector2 p, bool finger) {
    const long long f = Next();
    const long long up = _rng.Chance(0.4) ? f : f + 1;
    if (finger) {
      Schedule(Make(f, EventKind::TouchDown, p, 0));
      Schedule(Make(up, EventKind::TouchUp, p, 0));
      return;
    }
    Schedule(Make(f, EventKind::MouseMove, p));
    Schedule(Make(f, EventKind::MouseDown, p, 0));
    Schedule(Make(up, EventKind::MouseUp, p, 0));
  }

  void Drag(Vector2 from, Vector2 to, bool finger) {
    long long f = Next();
    const int moves = 2 + _rng.Below(8);
    const bool cancel = finger && _rng.Chance(0.1);
    Schedule(Make(f, finger ? EventKind::TouchDown : EventKind::MouseDown, from, 0));
    for (int i = 1; i <= moves; ++i) {
      const float t = static_cast<float>(i) / moves;
      Vector2 p{std::round(from.x + (to.x - from.x) * t), std::round(from.y + (to.y - from.y) * t)};
      Schedule(Make(++f, finger ? EventKind::TouchMove : EventKind::MouseMove, p, 0));
    }
    Schedule(Make(++f, finger ? (cancel ? EventKind::TouchCancel : EventKind::TouchUp) : EventKind::MouseUp, to, 0));
  }

  void Key(KeyCode key, bool typesText) {
    const long long f = Next();
    Event down = Make(f, EventKind::KeyDown);
    down.key = key;
    Schedule(down);
    if (typesText) {
      if (std::string text = TypedBy(key); !text.empty()) {
        Event typed = Make(f, EventKind::Text);
        typed.text = text;
        Schedule(typed);
      }
    }
    Event up = Make(_rng.Chance(0.4) ? f : f + 1, EventKind::KeyUp);
    up.key = key;
    Schedule(up);
  }

  void SelectAll() {
    const long long f = Next();
    for (auto [frame, kind, key] : {std::tuple{f, EventKind::KeyDown, KeyCode::LeftControl}, {f, EventKind::KeyDown, KeyCode::A},
                                    {f + 1, EventKind::KeyUp, KeyCode::A}, {f + 1, EventKind::KeyUp, KeyCode::LeftControl}}) {
      Event e = Make(frame, kind);
      e.key = key;
      Schedule(e);
    }
  }

  void Type() {
    const int r = _rng.Below(100);
    if (r < 55) return Key(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + _rng.Below(10)), true);
    if (r < 75) return Key(kLetters[_rng.Below(std::size(kLetters))], true);
    if (r < 83) return Key(KeyCode::Backspace, false);
    if (r < 87) return SelectAll();
    if (r < 93) {  // text without a key, as a paste or an input method delivers it
      static const char* pastes[] = {"12", "0", "999999999999", "-3", "1e5", " 7 ", "\xe7\xac\xac\xe4\xb8\x80", "abc"};
      Event e = Make(Next(), EventKind::Text);
      e.text = pastes[_rng.Below(std::size(pastes))];
      return Schedule(e);
    }
    Key(kOtherKeys[_rng.Below(std::size(kOtherKeys))], true);
  }

  void Act() {
    const ScreenScan scan = ScanScreen(_runtime);
    const std::vector<Control>& controls = scan.controls;
    const bool focused = scan.textFieldFocused;
    if (focused && _rng.Chance(0.5)) return Type();
    const int r = _rng.Below(1000);
    if (r < 380 && !controls.empty()) {
      const Control& c = controls[_rng.Below(controls.size())];
      if (c.kind == ControlKind::Slider && _rng.Chance(0.7)) {
        const float y = c.rect.y + c.rect.height / 2;
        return Drag({std::round(c.rect.x + c.rect.width * _rng.Unit()), y}, {std::round(c.rect.x - 30 + (c.rect.width + 60) * _rng.Unit()), y},
                    _rng.Chance(0.3));
      }
      return Click(Inside(c.rect), _rng.Chance(0.3));
    }
    if (r < 580) {
      auto lines = LinePoints(_runtime);
      if (!lines.empty()) {
        const auto& line = lines[_rng.Below(lines.size())];
        Vector2 p = line[_rng.Below(line.size())];
        if (_rng.Chance(0.2)) p = {p.x + _rng.Below(41) - 20, p.y + _rng.Below(41) - 20};
        return Click({std::round(p.x), std::round(p.y)}, _rng.Chance(0.4));
      }
    }
    if (r < 660) return Click(Anywhere(), _rng.Chance(0.4));
    if (r < 720) {
      Vector2 from = Anywhere();
      return Drag(from, {from.x + _rng.Below(801) - 400, from.y + _rng.Below(801) - 400}, _rng.Chance(0.5));
    }
    if (r < 750) {
      Event e = Make(Next(), EventKind::Wheel, {0, static_cast<float>(_rng.Chance(0.5) ? 1 : -1) * (1 + _rng.Below(3))});
      Schedule(Make(e.frame, EventKind::MouseMove, Anywhere()));
      return Schedule(e);
    }
    if (r < 770) return Pinch();
    if (r < 900) {
      const int k = _rng.Below(100);
      if (k < 35) return Key(KeyCode::Escape, false);
      if (k < 45) return Key(KeyCode::Return, false);
      if (k < 60) return Key(kLetters[_rng.Below(std::size(kLetters))], true);
      if (k < 70) return Key(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + _rng.Below(10)), true);
      if (k < 75) return SelectAll();
      return Key(kOtherKeys[_rng.Below(std::size(kOtherKeys))], true);
    }
    if (r < 920) return Type();
    if (r < 930) {
      Event e = Make(Next(), EventKind::Resize);
      const Engine::PixelSize s = kSizes[_rng.Below(std::size(kSizes))];
      e.width = s.width;
      e.height = s.height;
      return Schedule(e);
    }
    if (r < 936) {
      const long long f = Next();
      Schedule(Make(f, EventKind::Pause, {}, 1));
      return Schedule(Make(f + 1 + _rng.Below(30), EventKind::Pause, {}, 0));
    }
    if (r < 936 + 5) return RunThrough(_runtime.frameCount() + 20 + _rng.Below(60));  // a long look at the screen
    Click(Anywhere(), false);
  }

  void Pinch() {
    long long f = Next();
    const Vector2 c = Anywhere();
    const float spread = 40 + _rng.Below(200), end = _rng.Chance(0.5) ? spread * 2 : spread / 2;
    Schedule(Make(f, EventKind::TouchDown, {c.x - spread, c.y}, 0));
    Schedule(Make(f, EventKind::TouchDown, {c.x + spread, c.y}, 1));
    const int moves = 2 + _rng.Below(6);
    for (int i = 1; i <= moves; ++i) {
      const float d = std::round(spread + (end - spread) * i / moves);
      ++f;
      Schedule(Make(f, EventKind::TouchMove, {c.x - d, c.y}, 0));
      Schedule(Make(f, EventKind::TouchMove, {c.x + d, c.y}, 1));
    }
    Schedule(Make(++f, EventKind::TouchUp, {c.x - end, c.y}, 0));
    Schedule(Make(f + 1, EventKind::TouchUp, {c.x + end, c.y}, 1));
  }

  // ---- the dead-end probe
  // Waits without input for the state to rest; true when it rests where play can go on. A game
  // screen stranded on a finished level for the whole wait ends the wait too.
  bool Settle(Rest& rest, std::string& why) {
    const int limit = _runtime.ActiveSceneName() == GameScenes::Main ? kSettleFrames : kBootSettleFrames;
    std::string last;
    int same = 0;
    for (int i = 0; i <= limit && !Failed(); ++i) {
      rest = RestState(_runtime, why);
      if (rest == Rest::Home || rest == Rest::Playing) return true;
      same = why == last ? same + 1 : 0;
      last = why;
      // A screen on top that stays as it is gets the next probe step at once; a stranded game
      // screen must stay so for the whole wait (the result screen may still be on its way).
      if (rest == Rest::Busy && same >= kStableFrames && why.find("opening") == std::string::npos &&
          why.find("waiting") == std::string::npos && _runtime.ActiveSceneName() == GameScenes::Main)
        return false;
      if (rest == Rest::Stranded && same >= kStrandedFrames) return false;
      if (i < limit) RunThrough(_runtime.frameCount() + 1);
    }
    return false;
  }

  void Probe() {
    Rest rest = Rest::Busy;
    std::string why;
    for (int step = 0; step <= kProbeSteps && !Failed(); ++step) {
      if (Settle(rest, why) || rest == Rest::Stranded || step == kProbeSteps) break;
      std::optional<Control> button;
      if (step % 2 == 0)
        for (const std::string& name : kProbeButtons) {
          for (const Control& c : ScanScreen(_runtime).controls)
            if (c.name.find(name) != std::string::npos) {
              button = c;
              break;
            }
          if (button) break;
        }
      if (button) Click({std::round(button->rect.x + button->rect.width / 2), std::round(button->rect.y + button->rect.height / 2)}, false);
      else Key(KeyCode::Escape, false);
      RunThrough(_lastScheduled);
    }
    if (Failed()) return;
    Event check;
    check.frame = std::max<long long>(1, _runtime.frameCount());
    check.kind = EventKind::Check;
    Schedule(check);
    JudgeRest();
  }

  void JudgeRest() {
    std::string why;
    const Rest rest = RestState(_runtime, why);
    if (rest == Rest::Home || rest == Rest::Playing) return;
    std::string path;
    for (const std::string& line : _recent) path += (path.empty() ? "" : " | ") + line;
    Fail(std::string(rest == Rest::Stranded ? "dead end (stranded): " : "dead end: ") + why + "; reached by: " + path);
  }

  // ---- screenshot
  bool Capture() {
    const Engine::PixelSize size = Engine::Screen::size();
    Engine::WindowOptions options;
    options.width = size.width;
    options.height = size.height;
    options.resizable = false;
    std::string error;
    auto window = Engine::Window::Open(options, &error);
    if (!window) return false;
    bool saved = false;
    {
      Engine::RenderSystem render(window->renderer());
      Engine::UiOverlay ui(_runtime);
      render.AddOverlay(&ui, 100);
      saved = render.CaptureFrame(_runtime, _plan.screenshot);
      render.RemoveOverlay(&ui);
    }
    return saved;
  }

  const LifePlan& _plan;
  Rng _rng;
  ErrorWatch _errors;
  Engine::Runtime _runtime;
  ProcessServices _services;
  std::unique_ptr<EditorScene> _editor;  // an editor life's; goes before the runtime
  Engine::ScriptedInputSource _input;
  std::vector<Event> _preTick;
  std::deque<std::pair<long long, KeyCode>> _keyDowns;
  std::deque<std::string> _recent;
  long long _eventsDone = 0;
  long long _lastScheduled = 0;
  RecordWatch _record;
  int _wonLevel = 0;
  bool _playWon = false;  // level play was won after the last frame
  long long _settingsFrame = -10;
  // The monkey's own tests ask for a failure on one frame, to check what a failure leaves behind.
  const long long _askedFailFrame = [] {
    const char* value = std::getenv("UNSPOOL_MONKEY_FAIL_FRAME");
    return value ? std::atoll(value) : -1LL;
  }();
  std::string _failure;
};

}  // namespace

int RunLife(const LifePlan& plan) {
  int code = 0;
  {
    LifeRun life(plan);
    code = life.Run();
  }
  return code;
}

}  // namespace App::Monkey
