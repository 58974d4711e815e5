/*
 * Runs a level from its start to victory, defeat or a retry. Each start goes through StartLevel,
 * which stops old routines, resets the counters and destroys the old board before it looks for the
 * level's record and builds from it. Lines then report back: one that left is dropped from the
 * list, and an empty list wins; one that returned after a collision costs a heart, and the last
 * heart loses. The line list, the cell map and the state are shared by all these steps. Callbacks
 * given to other services hold a Ref and test it, because they may run after this component is
 * gone.
 */
#include "ArrowCore/ArrowGameManager.h"

#include <algorithm>
#include <limits>

#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineGenerator.h"
#include "ArrowCore/PlayRules.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/SpriteRenderer.h"
#include "Engine/ui/ITextLabel.h"
#include "Engine/ui/SliderModel.h"
#include "ArrowCore/LevelMgr.h"

namespace ArrowCore {

using Engine::Vector2;

// The switch has no default, so a compiler that checks enum switches can point out a state added
// without a name; the question mark is for values outside the enum.
const char* PlayStateName(PlayState state) {
  switch (state) {
    case PlayState::Idle: return "idle";
    case PlayState::Building: return "building";
    case PlayState::Playing: return "playing";
    case PlayState::Won: return "won";
    case PlayState::Lost: return "lost";
    case PlayState::Unavailable: return "unavailable";
    case PlayState::AllCleared: return "all cleared";
  }
  return "?";
}

namespace {
void DispatchShowGuide(bool show) {
  // Without an event manager the event is simply dropped.
  if (auto* bus = Core::Mgr::EventMgr::Instance()) bus->DispatchEvent(Core::Mgr::EventName::ShowGuide, {show});
}
bool Alive(const Engine::SceneObject* object) { return object && !object->IsDestroyed(); }
}  // namespace

void ArrowGameManager::Awake() {
  // The Ref is replaced on each Awake, so with two managers the one that woke last is what
  // Instance() returns.
  s_instance = RefAs<ArrowGameManager>();
  if (!cameraController) cameraController = runtime().FindComponentOfType<CameraController>();
  if (!autoPlayer) autoPlayer = runtime().FindComponentOfType<IAutoPlayerHook>();
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
  // The handler is kept in a member because OnDestroy must hand the same one back to remove it.
  _languageHandler = Core::Mgr::EventHandler([self](const Core::Mgr::UEvent&) {
    if (auto* game = self.Get()) game->RefreshLanguage();
  });
  Core::Mgr::EventMgr::Create()->AddEventListener(Core::Mgr::EventName::REFRESHLANGUAGE, _languageHandler);
  SetBgColor();
}

void ArrowGameManager::OnDestroy() {
  // Teardown asks for the existing event manager and accepts null, where Awake calls Create.
  if (auto* bus = Core::Mgr::EventMgr::Instance()) bus->RemoveEventListener(Core::Mgr::EventName::REFRESHLANGUAGE, _languageHandler);
}

void ArrowGameManager::SetBgColor() {
  if (bgImage) bgImage->color = BoardTheme::BackgroundTint();
}

void ArrowGameManager::SetCaption() {
  if (levelText) levelText->SetText(PlayServices().CaptionText(_currentLevel));
}

void ArrowGameManager::RefreshLanguage() { SetCaption(); }

// ---- starting levels

void ArrowGameManager::Init(Engine::SceneObject* heartsContainer, Engine::ITextLabel* label, int level, Engine::SliderModel* slider) {
  _currentLevel = Game::Mgr::LevelMgr::NormalizeLevel(level);
  // Stored before StartLevel because the animated build passes it to the camera later, from inside
  // the routine.
  _slider = slider;
  hearts.clear();
  if (heartsContainer)
    for (Engine::SceneObject* slot : heartsContainer->Children()) hearts.push_back(slot->SelfRef());
  levelText = label;
  StartLevel(_currentLevel);
}

void ArrowGameManager::RestartGame() {
  ShowAllHeartsFull();
  StartLevel(_currentLevel);
}

void ArrowGameManager::NextLevel(int level) {
  _currentLevel = Game::Mgr::LevelMgr::NormalizeLevel(level);
  ShowAllHeartsFull();
  StartLevel(_currentLevel);
}

void ArrowGameManager::ForgetScreenControls(const Engine::ITextLabel* label, const Engine::SliderModel* slider) {
  // Controls are dropped only if they are the ones in use, so a closing screen cannot take away
  // those a newer screen has already handed over.
  if (label && levelText == label) levelText = nullptr;
  if (!slider) return;
  if (_slider == slider) _slider = nullptr;
  if (cameraController && cameraController->zoomSlider == slider) {
    cameraController->zoomSlider = nullptr;
    cameraController->isSliderInitialized = false;
  }
}

void ArrowGameManager::StopRunningWork() {
  // A build still running would go on adding the previous level's lines to the new board, where
  // they could never all be cleared; a win sequence still running would advance the saved level.
  if (_buildRoutine) StopRoutine(_buildRoutine);
  _buildRoutine = 0;
  _isGenerating = false;
  if (_winRoutine) StopRoutine(_winRoutine);
  _winRoutine = 0;
  // Cleared so that GameWin, which ignores repeated calls while this is set, can fire for the next
  // level.
  _winStarted = false;
  _picture.StopPopIns();
}

void ArrowGameManager::DestroyBoard() {
  for (LineController* line : _lines)
    if (line && !line->IsDestroyed() && Alive(line->sceneObject())) runtime().Destroy(line->sceneObject());
  _lines.clear();
  // The map is keyed by line pointers, so it must be emptied together with the list.
  _cells.Clear();
  // Lines that left are no longer listed but still exist, switched off; they go with their level.
  if (lineGenerator && lineGenerator->linesParent)
    for (Engine::SceneObject* child : lineGenerator->linesParent->Children())
      if (Alive(child) && child->GetComponent<LineController>()) runtime().Destroy(child);
  _picture.DestroyCells(runtime(), gridContainer);
}

void ArrowGameManager::StartLevel(int level) {
  // Routines stop before anything is reset or destroyed, since a resumed one would work on the
  // board being replaced.
  StopRunningWork();
  // Entries are keyed by address; a new line placed at an old line's address would otherwise count
  // as having already cost its heart.
  wrongDic.clear();
  heart = heartsPerLevel;
  auto* store = Game::Mgr::LevelMgr::Instance();
  std::shared_ptr<LevelData> record = store ? store->GetLevelData(level) : nullptr;
  runtime().targetFrameRate = 60;
  // The same seed at each start makes whatever draws from this generator begin with the same
  // sequence on every attempt.
  Engine::Random::InitState(0);
  effectIndex = 0;
  SetCaption();
  if (lineGenerator && !lineGenerator->enabled()) {
    lineGenerator->SetEnabled(true);
    lineGenerator->Init();
  }
  DestroyBoard();
  levelStartTime = runtime().time();

  if (!record) {
    // Past the last level there is nothing to load or build: the player is told so. Otherwise
    // (not preloaded) it is loaded now, and a failure is shown with a retry rather than leaving
    // an empty board.
    _state = PlayState::Unavailable;
    if (!store) {
      Unavailable(level, "the level store is not running");
      return;
    }
    if (store->IsPastLastLevel(level)) {
      _state = PlayState::AllCleared;
      Engine::Log::Info("ArrowGameManager: level " + std::to_string(level) + " is past the last level (" +
                        std::to_string(store->LastLevel()) + ")");
      PlayServices().AllLevelsCleared(level);
      return;
    }
    Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
    store->PreLoadLevels(
        level, 1,
        [self, level] {
          // The answer may come after the player has moved on. It restarts only if this level is
          // still the current one and still waiting; the state was set before the request, so an
          // immediate answer passes the test as well.
          if (auto* game = self.Get(); game && game->_currentLevel == level && game->_state == PlayState::Unavailable) game->StartLevel(level);
        },
        [self, level](int, const std::string& why) {
          if (auto* game = self.Get(); game && game->_currentLevel == level) game->Unavailable(level, why);
        });
    return;
  }
  if (!lineGenerator) {
    Unavailable(level, "the board has no builder");
    return;
  }
  if (enableGenerateAnimation) {
    _state = PlayState::Building;
    _buildRoutine = StartRoutine(GenerateLevel(record));
  } else {
    // The import builds the whole board within this call, so the bounds, the playing state and the
    // check for an empty board can follow directly, without the Building state.
    if (!lineGenerator->ImportFromFetchables(*record)) {
      Unavailable(level, BoardLimits::CheckBoardSize(record->XSize, record->YSize));
      return;
    }
    if (cameraController) cameraController->CalculateAndSetBounds(record.get());
    _state = PlayState::Playing;
    if (_lines.empty()) GameWin();
    if (store) store->PreLoadLevels(level + 1, 3, nullptr);
  }
}

void ArrowGameManager::Unavailable(int level, const std::string& message) {
  _state = PlayState::Unavailable;
  _isGenerating = false;
  Engine::Log::Error("ArrowGameManager: level " + std::to_string(level) + " cannot be played: " + message);
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
  // The retry goes through NextLevel, so it refills the heart images and looks the record up
  // again.
  PlayServices().LevelUnavailable(level, message, [self, level] {
    if (auto* game = self.Get()) game->NextLevel(level);
  });
}

// The record is taken as a shared_ptr by value, so the coroutine keeps it alive across its waits
// even if the store lets go of it.
Engine::Routine ArrowGameManager::GenerateLevel(std::shared_ptr<LevelData> level) {
  _isGenerating = true;
  Engine::Log::Info("开始生成关卡，共 " + std::to_string(level->Arrows.size()) + " 个箭头");
  if (!lineGenerator->PrepareForGeneration(*level)) {
    _buildRoutine = 0;
    Unavailable(_currentLevel, BoardLimits::CheckBoardSize(level->XSize, level->YSize));
    co_return;
  }
  // The camera is set up before the first line appears. The slider is read here, not at the start,
  // so one dropped by ForgetScreenControls in the meantime arrives as null.
  if (cameraController) {
    cameraController->CalculateAndSetBounds(level.get());
    cameraController->InitializeZoomSlider(_slider);
  }
  co_await Engine::WaitFrame();
  for (size_t i = 0; i < level->Arrows.size(); ++i) {
    co_await Engine::WaitSeconds(0.001);
    // The flag marks the last arrow: with 5 arrows it is true only for i = 4.
    lineGenerator->GenerateSingleArrow(level->Arrows[i], i + 1 == level->Arrows.size());
  }
  // While this flag is set LineLeft declares no win, because an empty list may only mean that the
  // next line is not built yet. The check at the end of the routine catches lines that all left
  // during the build.
  _isGenerating = false;
  _buildRoutine = 0;
  _state = PlayState::Playing;
  lineGenerator->SetupGridData();
  if (auto* store = Game::Mgr::LevelMgr::Instance()) store->PreLoadLevels(_currentLevel + 1, 3, nullptr);
  // A level whose lines were all skipped has nothing to clear: it counts as won.
  if (_lines.empty()) GameWin();
}

void ArrowGameManager::ClearGame() {
  StopRunningWork();
  DestroyBoard();
  wrongDic.clear();
  // The current level and the heart count stay as they were; the next start sets the hearts anew.
  _state = PlayState::Idle;
}

// ---- taps

std::vector<LineController*> ArrowGameManager::LinesInReach(Vector2 world) const {
  std::vector<LineController*> reached;
  for (LineController* line : _lines)
    if (line && line->IsActiveAndEnabled() && line->InTapReach(world)) reached.push_back(line);
  return reached;
}

void ArrowGameManager::TapAt(Vector2 world) {
  // The loop runs over a separate vector, so a line that leaves the list during its tap does not
  // disturb the iteration.
  for (LineController* line : LinesInReach(world)) line->TapThisFrame();
}

void ArrowGameManager::TapAutomatically(LineController& line) { line.TakeStartState(); }

// ---- lines

namespace {
// A line made to collide without a tap has no start points: it stands in the way with the points
// it moves along.
bool StandsInTheWayWhileMoving(const LineController& line) { return line.isClicked && line.OriginalPoints().empty(); }
}  // namespace

void ArrowGameManager::AddLine(LineController* line) {
  // A line already listed is not added twice; only its place in the cell map is refreshed, which
  // lets ReturnFinished call this without checking.
  if (line && std::find(_lines.begin(), _lines.end(), line) == _lines.end()) _lines.push_back(line);
  if (line) PlaceInCells(line);
}

const BoardCells& ArrowGameManager::Cells() {
  // Only the sizes are compared. A line whose state changes while the number of lines stays the
  // same must be refreshed through PlaceInCells.
  if (_cells.Size() != _lines.size()) {
    _cells.Clear();
    for (LineController* line : _lines)
      if (line) _cells.Place(line, line->ObstaclePoints(), StandsInTheWayWhileMoving(*line));
  }
  return _cells;
}

void ArrowGameManager::PlaceInCells(const LineController* line) {
  if (!line) return;
  // The map is asked first, which spares the linear search for lines it already holds. A line in
  // neither place is ignored, so a late report cannot put a departed line back in the way.
  const bool listed = _cells.Contains(line) || std::find(_lines.begin(), _lines.end(), line) != _lines.end();
  if (listed) _cells.Place(line, line->ObstaclePoints(), StandsInTheWayWhileMoving(*line));
}

void ArrowGameManager::RemoveFromCells(const LineController* line) { _cells.Remove(line); }

void ArrowGameManager::LineStarted(LineController&) {
  PlayOutEffect();
  DispatchShowGuide(false);
}

void ArrowGameManager::LineLeft(LineController& line) {
  _picture.RevealUnder(line.points);
  // The object is switched off, not destroyed; DestroyBoard removes it with the level.
  if (line.sceneObject()) line.sceneObject()->SetActive(false);
  _cells.Remove(&line);
  auto it = std::find(_lines.begin(), _lines.end(), &line);
  // A second report for the same line stops here and cannot trigger another win.
  if (it == _lines.end()) return;
  _lines.erase(it);
  if (_lines.empty() && !_isGenerating) GameWin();
}

void ArrowGameManager::LineTurnedBack(LineController& line) { HideGridUnder(line.OriginalPoints()); }

void ArrowGameManager::ReturnFinished(LineController& line) {
  // The line is listed and back in the cell map before the heart is taken, so a defeat finds the
  // board complete.
  AddLine(&line);
  OnCollide(&line);
}

void ArrowGameManager::GameWin() {
  // Both the end of a build and a departing line can call this; the flag keeps one win sequence
  // per level start.
  if (_winStarted) return;
  _winStarted = true;
  _state = PlayState::Won;
  _winRoutine = StartRoutine(WinSequence());
}

Engine::Routine ArrowGameManager::WinSequence() {
  if (auto* store = Game::Mgr::LevelMgr::Instance()) store->RemoveCompletelevel(_currentLevel);
  co_await Engine::WaitSeconds(0.1);
  // The time runs from StartLevel, so it includes the animated build and the short wait above: a
  // last line leaving at 30 seconds is reported as about 30.1.
  double seconds = runtime().time() - levelStartTime;
  PlayServices().TrackEvent(PlayRules::WinEventName(_currentLevel, seconds));
  // An automatic player added to the scene after level play is found here.
  if (!autoPlayer) autoPlayer = runtime().FindComponentOfType<IAutoPlayerHook>();
  // This branch returns before any progress is written and leaves the current level unchanged.
  if (!keepsProgress) {
    if (autoPlayer && autoPlayer->IsAutoPlaying()) autoPlayer->OnLevelComplete();
    _winRoutine = 0;
    PlayServices().OpenVictory(nullptr);  // nothing follows: the one who started it takes over
    co_return;
  }
  auto* cache = Core::Utils::UserCacheMgr::Instance();
  if (!cache) cache = Core::Utils::UserCacheMgr::Create();
  // The next level is the one after the level won, whichever level that was (a jump may have
  // taken the player off the saved level); the saved level only ever rises.
  const int won = _currentLevel;
  // Winning level 12 makes 13 current; at the largest int the level stays put, because adding one
  // would overflow.
  _currentLevel = won < std::numeric_limits<int>::max() ? won + 1 : won;
  cache->GetUserData()->ReachLevel(_currentLevel);
  cache->GetLevelBests()->RecordWin(won, heart);
  if (autoPlayer && autoPlayer->IsAutoPlaying()) {
    autoPlayer->OnLevelComplete();
    co_await Engine::WaitSeconds(1.0);
    // Cleared before NextLevel, whose StopRunningWork would otherwise stop the very routine that
    // is executing this call.
    _winRoutine = 0;
    NextLevel(_currentLevel);
    co_return;
  }
  _winRoutine = 0;
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
  // The level is read when the callback runs, not captured, so it follows any change made while
  // the victory view is open.
  PlayServices().OpenVictory([self] {
    if (auto* game = self.Get()) game->NextLevel(game->_currentLevel);
  });
}

void ArrowGameManager::PlayOutEffect() {
  effectIndex = PlayRules::NextEffectIndex(effectIndex);
  PlayServices().PlayEffect(std::to_string(effectIndex));
}

// ---- hearts

void ArrowGameManager::SetHeartSlot(size_t slot, bool full) {
  // Slots out of range and slots whose object is gone are skipped, so the heart count may differ
  // from the number of images.
  if (slot >= hearts.size()) return;
  Engine::SceneObject* s = hearts[slot].Get();
  if (!s) return;
  if (auto* lost = s->GetChild(0)) lost->SetActive(!full);
  if (auto* whole = s->GetChild(1)) whole->SetActive(full);
}

void ArrowGameManager::ShowAllHeartsFull() {
  for (size_t i = 0; i < hearts.size(); ++i) SetHeartSlot(i, true);
}

void ArrowGameManager::OnCollide(LineController* arrow) {
  // A line already recorded costs nothing more until Revive or a new start empties the map.
  if (!arrow || wrongDic.count(arrow)) return;
  wrongDic.emplace(arrow, arrow->RefAs<LineController>());
  --heart;
  // The reduced count is the index of the slot to empty, so images go from last to first: from 3
  // hearts the first loss empties slot 2. With 5 hearts and 3 slots, the first two losses change
  // no image.
  if (heart >= 0 && heart < static_cast<int>(hearts.size())) SetHeartSlot(static_cast<size_t>(heart), false);
  if (heart > 0) return;
  // Another line may finish its return after the loss and take the count to -1; it is held at 0.
  heart = 0;
  _state = PlayState::Lost;
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
  PlayServices().OpenDefeat([self] {
    if (auto* game = self.Get()) game->Revive();
  });
}

void ArrowGameManager::Revive() {
  // The stored Ref is used, not the key, because the key may point to a line that has been
  // destroyed.
  for (auto& [key, line] : wrongDic)
    if (LineController* l = line.Get()) l->ResumeColor();
  wrongDic.clear();
  heart = heartsPerLevel;
  ShowAllHeartsFull();
  // Only a lost level resumes; a revive in any other state refills hearts without changing that
  // state.
  if (_state == PlayState::Lost) _state = PlayState::Playing;
}

// ---- the hidden picture

void ArrowGameManager::SetGridData(const BoolGrid& grid, int width, int height) {
  // The guide is requested only when the picture reports a successful build.
  if (_picture.Build(runtime(), grid, width, height, gridCellMold, gridContainer, colorPictureCells, _currentLevel)) DispatchShowGuide(true);
}

void ArrowGameManager::RevealPixelsAlongPath(LineController* line, float delay) {
  if (!_picture.HasCells() || !line) return;
  StartRoutine(_picture.RevealAlong(line->points, delay));
}

void ArrowGameManager::Update() { _picture.AdvancePopIns(runtime().deltaTime()); }

bool ArrowGameManager::IsBusy() const {
  // The win routine's id is cleared before the victory view opens, so waiting for the player there
  // does not count as busy.
  if (_isGenerating || _winRoutine) return true;
  for (const LineController* line : _lines)
    if (line && line->isClicked) return true;
  return false;
}

}  // namespace ArrowCore
