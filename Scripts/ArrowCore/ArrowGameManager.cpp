#include "ArrowCore/ArrowGameManager.h"

#include <algorithm>
#include <limits>

#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineGenerator.h"
#include "ArrowCore/PictureArt.h"
#include "ArrowCore/PlayRules.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Editors/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/SpriteRenderer.h"
#include "Engine/ui/ITextLabel.h"
#include "Engine/ui/SliderModel.h"
#include "Game/Constants.h"
#include "Game/Mgr/LevelMgr.h"

namespace ArrowCore {

using Engine::Vector2;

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
  if (auto* bus = Core::Mgr::EventMgr::Instance()) bus->DispatchEvent(Core::Mgr::EventName::ShowGuide, {show});
}
bool Alive(const Engine::SceneObject* object) { return object && !object->IsDestroyed(); }
}  // namespace

void ArrowGameManager::Awake() {
  s_instance = RefAs<ArrowGameManager>();
  if (!cameraController) cameraController = runtime().FindComponentOfType<CameraController>();
  if (!autoPlayer) autoPlayer = runtime().FindComponentOfType<IAutoPlayerHook>();
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
  _languageHandler = Core::Mgr::EventHandler([self](const Core::Mgr::UEvent&) {
    if (auto* game = self.Get()) game->RefreshLanguage();
  });
  Core::Mgr::EventMgr::Create()->AddEventListener(Core::Mgr::EventName::REFRESHLANGUAGE, _languageHandler);
  SetBgColor();
}

void ArrowGameManager::OnDestroy() {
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
  _winStarted = false;
  _popIns.clear();
}

void ArrowGameManager::DestroyBoard() {
  for (LineController* line : _lines)
    if (line && !line->IsDestroyed() && Alive(line->sceneObject())) runtime().Destroy(line->sceneObject());
  _lines.clear();
  // Lines that left are no longer listed but still exist, switched off; they go with their level.
  if (lineGenerator && lineGenerator->linesParent)
    for (Engine::SceneObject* child : lineGenerator->linesParent->Children())
      if (Alive(child) && child->GetComponent<LineController>()) runtime().Destroy(child);
  if (gridContainer) {
    const auto& children = gridContainer->Children();
    for (size_t i = children.size(); i-- > 0;) runtime().Destroy(children[i]);
  }
  _gridCells.clear();
}

void ArrowGameManager::StartLevel(int level) {
  StopRunningWork();
  wrongDic.clear();
  heart = Constants::heartNum;
  auto* store = Game::Mgr::LevelMgr::Instance();
  std::shared_ptr<LevelData> record = store ? store->GetLevelData(level) : nullptr;
  runtime().targetFrameRate = 60;
  Engine::Random::InitState(0);
  effectIndex = 0;
  SetCaption();
  if (lineGenerator && !lineGenerator->enabled()) {
    lineGenerator->SetEnabled(true);
    lineGenerator->Init();
  }
  DestroyBoard();
  Constants::levelStartTime = runtime().time();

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
  PlayServices().LevelUnavailable(level, message, [self, level] {
    if (auto* game = self.Get()) game->NextLevel(level);
  });
}

Engine::Routine ArrowGameManager::GenerateLevel(std::shared_ptr<LevelData> level) {
  _isGenerating = true;
  Engine::Log::Info("开始生成关卡，共 " + std::to_string(level->Arrows.size()) + " 个箭头");
  if (!lineGenerator->PrepareForGeneration(*level)) {
    _buildRoutine = 0;
    Unavailable(_currentLevel, BoardLimits::CheckBoardSize(level->XSize, level->YSize));
    co_return;
  }
  if (cameraController) {
    cameraController->CalculateAndSetBounds(level.get());
    cameraController->InitializeZoomSlider(_slider);
  }
  co_await Engine::WaitFrame();
  for (size_t i = 0; i < level->Arrows.size(); ++i) {
    co_await Engine::WaitSeconds(0.001);
    lineGenerator->GenerateSingleArrow(level->Arrows[i], i + 1 == level->Arrows.size());
  }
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
  _state = PlayState::Idle;
}

// ---- lines

void ArrowGameManager::AddLine(LineController* line) {
  if (line && std::find(_lines.begin(), _lines.end(), line) == _lines.end()) _lines.push_back(line);
}

void ArrowGameManager::LineRemoved(LineController* line) {
  auto it = std::find(_lines.begin(), _lines.end(), line);
  if (it == _lines.end()) return;
  _lines.erase(it);
  if (_lines.empty() && !_isGenerating) GameWin();
}

void ArrowGameManager::GameWin() {
  if (_winStarted) return;
  _winStarted = true;
  _state = PlayState::Won;
  _winRoutine = StartRoutine(WinSequence());
}

Engine::Routine ArrowGameManager::WinSequence() {
  if (auto* store = Game::Mgr::LevelMgr::Instance()) store->RemoveCompletelevel(_currentLevel);
  co_await Engine::WaitSeconds(0.1);
  double seconds = runtime().time() - Constants::levelStartTime;
  PlayServices().TrackEvent(PlayRules::WinEventName(_currentLevel, seconds));
  // An automatic player added to the scene after level play is found here.
  if (!autoPlayer) autoPlayer = runtime().FindComponentOfType<IAutoPlayerHook>();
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
  _currentLevel = won < std::numeric_limits<int>::max() ? won + 1 : won;
  cache->GetUserData()->ReachLevel(_currentLevel);
  cache->GetLevelBests()->RecordWin(won, heart);
  if (autoPlayer && autoPlayer->IsAutoPlaying()) {
    autoPlayer->OnLevelComplete();
    co_await Engine::WaitSeconds(1.0);
    _winRoutine = 0;
    NextLevel(_currentLevel);
    co_return;
  }
  _winRoutine = 0;
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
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
  if (!arrow || wrongDic.count(arrow)) return;
  wrongDic.emplace(arrow, arrow->RefAs<LineController>());
  --heart;
  if (heart >= 0 && heart < static_cast<int>(hearts.size())) SetHeartSlot(static_cast<size_t>(heart), false);
  if (heart > 0) return;
  heart = 0;
  _state = PlayState::Lost;
  Engine::Ref<ArrowGameManager> self = RefAs<ArrowGameManager>();
  PlayServices().OpenDefeat([self] {
    if (auto* game = self.Get()) game->Revive();
  });
}

void ArrowGameManager::Revive() {
  for (auto& [key, line] : wrongDic)
    if (LineController* l = line.Get()) l->ResumeColor();
  wrongDic.clear();
  heart = Constants::heartNum;
  ShowAllHeartsFull();
  if (_state == PlayState::Lost) _state = PlayState::Playing;
}

// ---- the hidden picture

void ArrowGameManager::SetGridData(const BoolGrid& grid, int width, int height) {
  _occupiedGrid = grid;
  _gridWidth = width;
  _gridHeight = height;
  Engine::Log::Info("网格数据已设置: " + std::to_string(width) + "x" + std::to_string(height));
  _revealedGrid = BoolGrid(width, height);
  _gridCells.clear();
  if (!gridCellMold || !gridContainer) return;
  _gridCells.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
  int created = 0;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      if (!grid.Get(x, y)) continue;
      Engine::SceneObject* cell = runtime().Instantiate(*gridCellMold, gridContainer);
      Vector2 world = GridToWorld({x, y}, width, height);
      cell->SetPosition({world.x, world.y, 0});
      cell->SetActive(false);
      if (colorPictureCells)
        if (auto* sprite = cell->GetComponent<Engine::SpriteRenderer>()) sprite->color = PictureArt::CellColor(_currentLevel, x, y, width, height);
      _gridCells[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = cell->SelfRef();
      ++created;
    }
  Engine::Log::Info("格子系统已初始化，实际生成 " + std::to_string(created) + " 个像素点");
  DispatchShowGuide(true);
}

Engine::SceneObject* ArrowGameManager::GridCell(int x, int y) const {
  if (_gridCells.empty() || x < 0 || y < 0 || x >= _gridWidth || y >= _gridHeight) return nullptr;
  return _gridCells[static_cast<size_t>(x) * static_cast<size_t>(_gridHeight) + static_cast<size_t>(y)].Get();
}

int ArrowGameManager::GridCellCount() const {
  int n = 0;
  for (const auto& cell : _gridCells)
    if (cell) ++n;
  return n;
}

void ArrowGameManager::RevealGridCell(int x, int y, bool popIn) {
  if (!_revealedGrid.Contains(x, y) || _revealedGrid.Get(x, y)) return;
  _revealedGrid.Set(x, y);
  Engine::SceneObject* cell = GridCell(x, y);
  if (!cell) return;
  cell->SetActive(true);
  if (popIn) {
    cell->localScale = {0, 0, 0};
    _popIns.push_back({cell->SelfRef(), 0});
  }
}

void ArrowGameManager::RevealGridAtPosition(Vector2 oldPos, Vector2 newPos) {
  if (_gridCells.empty()) return;
  GridPoint a = WorldToCell(oldPos, _gridWidth, _gridHeight);
  GridPoint b = WorldToCell(newPos, _gridWidth, _gridHeight);
  // Only the part of the rectangle that lies on the board can hold cells.
  int x0 = std::max(std::min(a.x, b.x), 0), x1 = std::min(std::max(a.x, b.x), _gridWidth - 1);
  int y0 = std::max(std::min(a.y, b.y), 0), y1 = std::min(std::max(a.y, b.y), _gridHeight - 1);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) RevealGridCell(x, y, true);
}

void ArrowGameManager::HideGridUnder(const std::vector<Vector2>& points) {
  if (_gridCells.empty()) return;
  for (const Vector2& p : points) {
    GridPoint c = WorldToCell(p, _gridWidth, _gridHeight);
    if (!_revealedGrid.Get(c)) continue;
    _revealedGrid.Set(c, false);
    Engine::SceneObject* cell = GridCell(c.x, c.y);
    if (!cell) continue;
    std::erase_if(_popIns, [cell](const PopIn& pop) { return pop.cell.Get() == cell; });
    cell->localScale = {1, 1, 1};
    cell->SetActive(false);
  }
}

void ArrowGameManager::OnArrowSuccessfullyRemoved(LineController* line) {
  if (_gridCells.empty() || !line) return;
  for (const Vector2& p : line->points) {
    GridPoint c = WorldToCell(p, _gridWidth, _gridHeight);
    RevealGridCell(c.x, c.y, true);
  }
}

void ArrowGameManager::RevealPixelsAlongPath(LineController* line, float delay) {
  if (_gridCells.empty() || !line) return;
  StartRoutine(RevealAlongPath(line->points, delay));
}

Engine::Routine ArrowGameManager::RevealAlongPath(std::vector<Vector2> points, float delay) {
  for (size_t i = points.size(); i-- > 0;) {
    GridPoint c = WorldToCell(points[i], _gridWidth, _gridHeight);
    RevealGridCell(c.x, c.y, true);
    co_await Engine::WaitSeconds(delay);
  }
}

void ArrowGameManager::Update() {
  // Pop-in of revealed cells: scale 0 -> 1 in PopInDuration with an ease-out-back overshoot.
  if (_popIns.empty()) return;
  float dt = runtime().deltaTime();
  for (PopIn& pop : _popIns) {
    Engine::SceneObject* cell = pop.cell.Get();
    if (!cell) continue;
    pop.elapsed += dt;
    float s = pop.elapsed >= PopInDuration ? 1.0f : PlayRules::EaseOutBack(0, 1, pop.elapsed / PopInDuration);
    cell->localScale = {s, s, s};
  }
  std::erase_if(_popIns, [](const PopIn& pop) { return !pop.cell || pop.elapsed >= PopInDuration; });
}

bool ArrowGameManager::IsBusy() const {
  if (_isGenerating || _winRoutine) return true;
  for (const LineController* line : _lines)
    if (line && line->isClicked) return true;
  return false;
}

}  // namespace ArrowCore
