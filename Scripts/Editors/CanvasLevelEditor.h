#pragma once
// The level editor: a development screen where the designer sets a grid size, paints blocked
// cells (left mouse) and clears them (right mouse), keeps a list of length rows for the random
// generator, fills the free cells with lines, plays the board as a level and comes back, imports a
// level by its asset-catalogue key through an immediate-mode panel, and saves the board as a
// level file. A status line reports every action (and the engine log gets each message).
//
// Outside input is checked: grid sizes must be whole numbers inside BoardLimits (refused with a
// message, never clamped); row fields that are not whole numbers keep their last valid value; an
// import key must pass CheckAssetAddress, and the success status appears only once the level file
// was read and the board really built. A board is saved only when the automatic player's plan
// clears it, and an existing level file is only replaced after a second press of Save.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/LengthConfig.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"

namespace Engine {
class Button;
class IImmediateUi;
class InputField;
class RectTransform;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace ArrowCore {

class GridCellUI;
class LineGenerator;
class UIArrowConfigEntry;

class CanvasLevelEditor : public Engine::Component {
public:
  // ---- scene settings (BuildDefaultLayout fills the interface ones)
  Engine::InputField* widthInput = nullptr;
  Engine::InputField* heightInput = nullptr;
  Engine::Button* generateGridButton = nullptr;
  Engine::Button* clearBlockedButton = nullptr;
  Engine::Button* generateArrowsButton = nullptr;
  Engine::Button* saveButton = nullptr;
  Engine::Button* loadButton = nullptr;
  Engine::Button* undoButton = nullptr;
  Engine::Button* testPlayButton = nullptr;
  Engine::Button* backButton = nullptr;  // on the bar shown during a test play
  // The level number a board is saved as and loaded from (the file is named after it).
  Engine::InputField* fileNameInput = nullptr;
  Engine::TextLabel* statusText = nullptr;
  Engine::RectTransform* gridContainer = nullptr;
  // The grid is scaled down to fit this area when it is larger (none: never scaled).
  Engine::RectTransform* gridArea = nullptr;
  Engine::SceneObject* gridCellMold = nullptr;
  Engine::RectTransform* arrowConfigContainer = nullptr;
  Engine::SceneObject* arrowConfigMold = nullptr;
  Engine::Button* addConfigButton = nullptr;
  LineGenerator* lineGenerator = nullptr;
  // Switched off during a test play, on again after it.
  Engine::SceneObject* editorRoot = nullptr;
  Engine::SceneObject* playBar = nullptr;
  // The import panel's own rectangle, in interface units from the window's top left; it keeps to
  // it (none: the panels' default place, from the top left as large as their content).
  std::optional<Engine::Rect> importPanelArea;
  float cellSize = 40;
  // Screen pixels per interface unit of the default layout (2 on most high-density screens).
  float interfaceScale = 1;
  float rowHeight = 46;
  Engine::Color normalColor{0.9f, 0.9f, 0.9f, 1};
  Engine::Color blockedColor{1, 0.3f, 0.3f, 1};
  std::string defaultFileName = "1001";
  std::string fetchableKey = "Levels1/Level1.json";
  int32_t maxLineLength = 20;
  // Where Save writes level files: the asset root (the level store reads the same addresses).
  std::filesystem::path saveRoot;
  // Level play for the test play: start gets the board and returns false when it cannot start;
  // stop ends it. Without them the test play is refused with a message.
  std::function<bool(std::shared_ptr<LevelData>)> startTestPlay;
  std::function<void()> stopTestPlay;

  // Makes the default interface under `parent` (a canvas with the controls on the left and the
  // grid on the right), filling the interface fields above.
  void BuildDefaultLayout(Engine::SceneObject* parent);

  // ---- state
  bool IsPainting() const { return _isPainting; }
  bool PaintAsBlocked() const { return _paintAsBlocked; }
  bool IsPlaying() const { return _isPlaying; }
  bool GridGenerated() const { return _gridGenerated; }
  int32_t GridWidth() const { return _gridWidth; }
  int32_t GridHeight() const { return _gridHeight; }
  bool IsBlocked(int32_t x, int32_t y) const { return _blockedGrid.Get(x, y); }
  const BoolGrid& BlockedGrid() const { return _blockedGrid; }
  GridCellUI* CellAt(int32_t x, int32_t y) const;
  const std::vector<UIArrowConfigEntry*>& ArrowConfigEntries() const { return _arrowConfigEntries; }
  // The board on the editor (generated, imported or loaded); none before the first.
  const std::optional<LevelData>& Board() const { return _board; }
  const std::string& Status() const { return _status; }
  bool ImportRunning() const { return _importRunning; }

  // ---- actions
  void PaintCell(int32_t x, int32_t y);
  void RemoveArrowConfig(UIArrowConfigEntry* entry);
  void OnGenerateGrid();
  void OnClearBlocked();
  void OnGenerateArrows();
  void OnSave();
  void OnLoad();
  void OnAddConfig();
  void OnUndo();
  void OnTestPlay();
  // Back from a test play, with a message for the status line.
  void EndTestPlay(const std::string& message);
  // Starts and ends a paint stroke, as the mouse buttons do (tests and scripts call them).
  void BeginStroke(bool asBlocked);
  void EndStroke();
  UIArrowConfigEntry* AddArrowConfig(int length, int count, int num);
  void UpdateStatus(const std::string& message);
  // Imports the level under `fetchableKey`; the result arrives on a later frame.
  void ImportFromFetchables();
  // The import panel, drawn every frame through the immediate-mode interface.
  void DrawImportPanel(Engine::IImmediateUi& ui);
  // The rows as the generator reads them.
  std::vector<LengthConfig> CollectLengthConfigs();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "CanvasLevelEditor"; }

private:
  void GenerateGrid();
  // Registers or withdraws the import panel (withdrawn during a test play).
  void ShowImportPanel(bool show);
  Engine::SceneObject* CreateGridCell(int32_t x, int32_t y);
  void UpdateCellVisual(int32_t x, int32_t y);
  void UpdateAllCells();
  void ClearBlocked();
  void FitGrid();
  void LayoutRows();
  // The cell under a screen point, when there is one.
  std::optional<GridPoint> CellUnder(Engine::Vector2 screenPoint) const;
  // Shows `level` on the grid (size taken from it, painted cells forgotten).
  void AdoptBoard(const LevelData& level);
  void ImportKey(const std::string& key, const std::string& what);
  void ImportArrived(const std::string& key, const std::string& what, bool loaded, const std::string& text, const std::string& error);
  std::optional<int> ReadLevelNumber();
  // Forgets the board (the painted cells changed, so its lines may cover them).
  void BoardChanged();

  int32_t _gridWidth = 20;
  int32_t _gridHeight = 20;
  std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> _gridCells;  // [x][y]
  BoolGrid _blockedGrid;
  std::vector<UIArrowConfigEntry*> _arrowConfigEntries;
  bool _isPainting = false;
  bool _paintAsBlocked = true;
  bool _gridGenerated = false;
  bool _isPlaying = false;
  // Cells the current stroke changed, with their values before it; the last finished stroke.
  std::vector<std::pair<GridPoint, bool>> _stroke;
  std::vector<std::pair<GridPoint, bool>> _lastStroke;
  std::optional<LevelData> _board;
  BoolGrid _boardCells;  // cells covered by the board's lines
  std::vector<int> _boardLineOf;  // line index per cell (x * height + y), -1 for none
  std::string _status;
  bool _importRunning = false;
  // The file a second press of Save replaces.
  std::optional<std::filesystem::path> _pendingOverwrite;
  int _panelHandle = 0;
};

}  // namespace ArrowCore
