#pragma once
// Level play: starts, restarts and advances levels, has the board builder build the lines, keeps
// the list of lines in play, takes the board's taps (TapAt) and starts the lines they reach,
// hears what happens to each line (it left the board, its return ended) and decides what follows:
// hearts, the hidden picture (HiddenPicture), defeat when the last heart is lost and victory when
// the last line has left. One per game scene, reachable as ArrowGameManager::Instance().
#include <map>
#include <memory>
#include <vector>

#include "ArrowCore/BoardCells.h"
#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/HiddenPicture.h"
#include "ArrowCore/PlayRules.h"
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

class ArrowGameManager : public Engine::Component, public IBoardTapTarget {
public:
  static ArrowGameManager* Instance() { return s_instance.Get(); }

  // Heart slots in child order of the container given to Init; child 0 of a slot is the
  // lost-heart image, child 1 the full-heart image.
  std::vector<Engine::Ref<Engine::SceneObject>> hearts;
  LineGenerator* lineGenerator = nullptr;
  Engine::ITextLabel* levelText = nullptr;
  // Hearts a level starts (and a revive restarts) with; the board scene sets it from its options.
  int heartsPerLevel = PlayRules::DefaultHearts;
  int heart = PlayRules::DefaultHearts;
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
  static constexpr float PopInDuration = HiddenPicture::PopInDuration;

  // Starts `level`; takes the heart slots from the children of `heartsContainer`.
  void Init(Engine::SceneObject* heartsContainer, Engine::ITextLabel* levelText, int level, Engine::SliderModel* slider);
  void RestartGame();
  void NextLevel(int level);
  // Stops a running build or win sequence, destroys all lines and picture cells, empties wrongDic.
  void ClearGame();
  // The screen that handed over `label` and `slider` is going: level play and the camera stop
  // using them (a build started later must not set up a slider that no longer exists).
  void ForgetScreenControls(const Engine::ITextLabel* label, const Engine::SliderModel* slider);

  // ---- taps: the one way into the lines
  // A player's tap at a world point (the camera's, for a release that was neither a drag nor begun
  // over the interface): every line in play closer than LineController::TapRadius to it is
  // tapped. Each takes the tap at its own step of this frame and moves in it (the camera that
  // hands the tap over steps before the lines), so lines start in list order, each after the
  // lines before it have moved.
  void TapAt(Engine::Vector2 world) override;
  // The lines in play that a tap at `world` reaches, in list order.
  std::vector<LineController*> LinesInReach(Engine::Vector2 world) const;
  // The automatic player's tap on one line: the line takes the start state of a move as a
  // player's tap gives it, with no sound, event or flash change.
  void TapAutomatically(LineController& line);

  void AddLine(LineController* line);
  // The lines in play, in the order they were built.
  const std::vector<LineController*>& GetAllLines() const { return _lines; }
  // Forgets every line in play (their objects are the caller's to destroy).
  void ClearLines() {
    _lines.clear();
    _cells.Clear();
  }
  // Where the listed lines stand in the way (BoardCells), in list order. Filled again from the
  // list when the list was changed without AddLine or LineLeft.
  const BoardCells& Cells();
  // A listed line's place in the cell map follows its state (tapped, collided, back in place).
  void PlaceInCells(const LineController* line);
  void RemoveFromCells(const LineController* line);

  // ---- reports from the lines
  // `line` has taken a player's tap and starts moving: the next out sound plays and the
  // tutorial's hint goes.
  void LineStarted(LineController& line);
  // `line`'s tail has left the play area: its cells are revealed, it is switched off and dropped
  // from the list, and the level is won when it was the last line.
  void LineLeft(LineController& line);
  // A moving line's tail went from `from` to `to` this frame: the cells between are revealed.
  void TailMoved(Engine::Vector2 from, Engine::Vector2 to) { RevealGridAtPosition(from, to); }
  // `line` collided and is coming back over the cells its tail uncovered: they are hidden again.
  void LineTurnedBack(LineController& line);
  // `line` is back at its start after a collision: it is listed again and costs its heart.
  void ReturnFinished(LineController& line);
  // Despite its name, the end of a return (or of the red pause when returns are off): costs a
  // heart, once per line until a revive, and loses the level on the last one.
  void OnCollide(LineController* arrow);

  // ---- the hidden picture (HiddenPicture), under the names the game uses
  const BoolGrid& GetOccupiedGrid() const { return _picture.Occupied(); }
  int GetGridWidth() const { return _picture.Width(); }
  int GetGridHeight() const { return _picture.Height(); }
  void SetGridData(const BoolGrid& grid, int width, int height);
  void RevealGridAtPosition(Engine::Vector2 oldPos, Engine::Vector2 newPos) { _picture.RevealBetween(oldPos, newPos); }
  // Hides again the revealed cells under `points` (a line that collided is coming back over them).
  void HideGridUnder(const std::vector<Engine::Vector2>& points) { _picture.HideUnder(points); }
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
  bool IsCellRevealed(int x, int y) const { return _picture.IsRevealed(x, y); }
  int RevealedCount() const { return _picture.RevealedCount(); }
  Engine::SceneObject* GridCell(int x, int y) const { return _picture.Cell(x, y); }
  int GridCellCount() const { return _picture.CellCount(); }
  // Something is still under way: the build, a moving or returning line, the win sequence.
  bool IsBusy() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ArrowGameManager"; }

private:
  void StartLevel(int level);
  void Unavailable(int level, const std::string& message);
  void StopRunningWork();
  void DestroyBoard();
  void ShowAllHeartsFull();
  void SetHeartSlot(size_t slot, bool full);
  void SetCaption();
  Engine::Routine GenerateLevel(std::shared_ptr<LevelData> level);
  Engine::Routine WinSequence();

  static inline Engine::Ref<ArrowGameManager> s_instance;

  std::vector<LineController*> _lines;
  BoardCells _cells;
  HiddenPicture _picture;
  bool _isGenerating = false;
  Engine::SliderModel* _slider = nullptr;
  int _currentLevel = 1;
  PlayState _state = PlayState::Idle;
  Engine::RoutineId _buildRoutine = 0;
  Engine::RoutineId _winRoutine = 0;
  bool _winStarted = false;
  Core::Mgr::EventHandler _languageHandler;
};

}  // namespace ArrowCore
