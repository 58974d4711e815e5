#pragma once
// Level play: starts, restarts and advances levels, has the board builder build the lines, keeps
// the list of lines in play, counts hearts, ends the level in defeat when the last heart is lost
// or in victory when the last line has left, and reveals the hidden picture as lines slide out.
// One per game scene, reachable as ArrowGameManager::Instance().
#include <map>
#include <memory>
#include <vector>

#include "ArrowCore/BoardCells.h"
#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/PlayServices.h"
#include "Core/Mgr/EventMgr.h"
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"

namespace Engine {
class ITextLabel;
class SceneObject;
class SliderModel;
class SpriteRenderer;
}  // namespace Engine

namespace ArrowCore {

class CameraController;
class LineController;
class LineGenerator;
struct LevelData;

enum class PlayState {
  Idle,         // no level started yet, or cleared
  Building,     // the animated build is running
  Playing,      // lines listed, hearts left
  Won,          // the last line has left: the win sequence runs or ran
  Lost,         // no hearts left: the defeat view was asked for
  Unavailable,  // the level could not be built (no record, or a board that does not fit)
  AllCleared,   // the level lies past the last shipped level: nothing to play
};
const char* PlayStateName(PlayState state);

class ArrowGameManager : public Engine::Component {
public:
  static ArrowGameManager* Instance() { return s_instance.Get(); }

  // Heart slots in child order of the container given to Init; child 0 of a slot is the
  // lost-heart image, child 1 the full-heart image.
  std::vector<Engine::Ref<Engine::SceneObject>> hearts;
  LineGenerator* lineGenerator = nullptr;
  Engine::ITextLabel* levelText = nullptr;
  int heart = 3;
  // Seconds since the application started, taken when the current level started (for the win's
  // analytics event).
  double levelStartTime = 0;
  Engine::SceneObject* gridCellMold = nullptr;   // one picture cell (a template, kept inactive)
  Engine::SceneObject* gridContainer = nullptr;  // parent of all picture cells
  Engine::SpriteRenderer* bgImage = nullptr;
  CameraController* cameraController = nullptr;  // found in the scene when not set
  bool enableGenerateAnimation = true;
  // Lines that have cost a heart since the last start or revive.
  std::map<LineController*, Engine::Ref<LineController>> wrongDic;
  IAutoPlayerHook* autoPlayer = nullptr;
  int effectIndex = 0;
  // Colour each picture cell from the level's picture (PictureArt); off leaves the mold's colour.
  bool colorPictureCells = true;
  // Off for a test play (the level editor's): a win then saves nothing and does not go on to the
  // next level, even with the automatic player on; it is only reported (OpenVictory).
  bool keepsProgress = true;
  static constexpr float PopInDuration = 0.15f;

  // Starts `level`; takes the heart slots from the children of `heartsContainer`.
  void Init(Engine::SceneObject* heartsContainer, Engine::ITextLabel* levelText, int level, Engine::SliderModel* slider);
  void RestartGame();
  void NextLevel(int level);
  // Stops a running build or win sequence, destroys all lines and picture cells, empties wrongDic.
  void ClearGame();
  // The screen that handed over `label` and `slider` is going: level play and the camera stop
  // using them (a build started later must not set up a slider that no longer exists).
  void ForgetScreenControls(const Engine::ITextLabel* label, const Engine::SliderModel* slider);

  void AddLine(LineController* line);
  // The list itself, not a copy.
  std::vector<LineController*>& GetAllLines() { return _lines; }
  // Where the listed lines stand in the way (BoardCells), in list order. Filled again from the
  // list when the list was changed without AddLine or LineRemoved.
  const BoardCells& Cells();
  // A listed line's place in the cell map follows its state (tapped, collided, back in place).
  void PlaceInCells(const LineController* line);
  void RemoveFromCells(const LineController* line);
  const BoolGrid& GetOccupiedGrid() const { return _occupiedGrid; }
  int GetGridWidth() const { return _gridWidth; }
  int GetGridHeight() const { return _gridHeight; }
  void SetGridData(const BoolGrid& grid, int width, int height);
  void RevealGridAtPosition(Engine::Vector2 oldPos, Engine::Vector2 newPos);
  // Hides again the revealed cells under `points` (a line that collided is coming back over them).
  void HideGridUnder(const std::vector<Engine::Vector2>& points);
  void OnArrowSuccessfullyRemoved(LineController* line);
  void LineRemoved(LineController* line);
  void OnCollide(LineController* arrow);
  void RevealPixelsAlongPath(LineController* line, float delay);
  void PlayOutEffect();
  void GameWin();
  void SetBgColor();
  void RefreshLanguage();
  // The revive action the defeat view runs: theme colours back, hearts full.
  void Revive();

  bool IsGenerating() const { return _isGenerating; }
  int CurrentLevel() const { return _currentLevel; }
  PlayState State() const { return _state; }
  bool IsCellRevealed(int x, int y) const { return _revealedGrid.Get(x, y); }
  int RevealedCount() const { return _revealedGrid.CountSet(); }
  Engine::SceneObject* GridCell(int x, int y) const;
  int GridCellCount() const;
  // Something is still under way: the build, a moving or returning line, the win sequence.
  bool IsBusy() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ArrowGameManager"; }

private:
  struct PopIn {
    Engine::Ref<Engine::SceneObject> cell;
    float elapsed = 0;
  };

  void StartLevel(int level);
  void Unavailable(int level, const std::string& message);
  void StopRunningWork();
  void DestroyBoard();
  void ShowAllHeartsFull();
  void SetHeartSlot(size_t slot, bool full);
  void SetCaption();
  void RevealGridCell(int x, int y, bool popIn);
  Engine::Routine GenerateLevel(std::shared_ptr<LevelData> level);
  Engine::Routine WinSequence();
  Engine::Routine RevealAlongPath(std::vector<Engine::Vector2> points, float delay);

  static inline Engine::Ref<ArrowGameManager> s_instance;

  std::vector<LineController*> _lines;
  BoardCells _cells;
  BoolGrid _occupiedGrid;
  int _gridWidth = 0;
  int _gridHeight = 0;
  BoolGrid _revealedGrid;
  std::vector<Engine::Ref<Engine::SceneObject>> _gridCells;  // [x * height + y]; empty: no picture
  bool _isGenerating = false;
  Engine::SliderModel* _slider = nullptr;
  int _currentLevel = 1;
  PlayState _state = PlayState::Idle;
  Engine::RoutineId _buildRoutine = 0;
  Engine::RoutineId _winRoutine = 0;
  bool _winStarted = false;
  std::vector<PopIn> _popIns;
  Core::Mgr::EventHandler _languageHandler;
};

}  // namespace ArrowCore
