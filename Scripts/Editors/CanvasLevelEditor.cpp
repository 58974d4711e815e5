/*
 * Runs the level editor screen: buttons and mouse strokes change a grid of blocked cells, and a
 * generated or imported board is drawn over it. The painted cells live in _blockedGrid; the board
 * lives in _board, with _boardCells and _boardLineOf derived from it for drawing, so these three
 * are set and dropped together. Generation and import both end in AdoptBoard, and saving and test
 * play read _board. Import is asynchronous: ImportKey starts the load and ImportArrived checks the
 * result before anything on the grid changes. Results and refusals are reported through
 * UpdateStatus.
 */
#include "Editors/CanvasLevelEditor.h"

#include <algorithm>
#include <cmath>

#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/LineGenerator.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Editors/EditorBoard.h"
#include "Editors/EditorNumbers.h"
#include "Editors/GridCellUI.h"
#include "Editors/UIArrowConfigEntry.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/imgui/ImmediateUi.h"
#include "Engine/ui/Graphic.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Selectable.h"
#include "Engine/ui/TextLabel.h"
#include "ArrowCore/LevelMgr.h"
#include "Engine/ui/RectTransform.h"

namespace ArrowCore {

namespace {

// Blends each channel linearly, with t = 0 giving a and t = 1 giving b. Red 0.9 mixed with 0.26 at
// t = 0.8 gives 0.9 - 0.64 * 0.8 = 0.388. t is not clamped.
Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Colours of the lines of a board on the grid, taken in turn.
const Engine::Color kLineColors[] = {{0.26f, 0.45f, 0.85f, 1}, {0.2f, 0.65f, 0.45f, 1}, {0.85f, 0.55f, 0.15f, 1},
                                     {0.55f, 0.35f, 0.8f, 1},  {0.15f, 0.6f, 0.7f, 1},  {0.7f, 0.45f, 0.3f, 1}};

std::string SizeText(int32_t w, int32_t h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

// ---------------------------------------------------------------- creation

void CanvasLevelEditor::Awake() {
  if (!lineGenerator) lineGenerator = runtime().FindComponentOfType<LineGenerator>();
  if (lineGenerator) {
    // The generator stays disabled while editing; ImportArrived calls it directly and disables it
    // again afterwards.
    lineGenerator->SetEnabled(false);
    Engine::Log::Info("✓ 已禁用LineGenerator自动生成");
  }
  ShowImportPanel(true);
}

// A handle of 0 means that no panel is registered, so showing twice adds only one panel and hiding
// twice removes it only once.
void CanvasLevelEditor::ShowImportPanel(bool show) {
  if (!show) {
    if (_panelHandle) {
      Engine::ImmediatePanels::Remove(_panelHandle);
      Engine::ImmediatePanels::SetArea(std::nullopt);
    }
    _panelHandle = 0;
    return;
  }
  if (_panelHandle) return;
  Engine::ImmediatePanels::SetArea(importPanelArea);
  // The panel callback holds a Ref rather than this, and draws nothing once the Ref no longer
  // yields the editor.
  Engine::Ref<CanvasLevelEditor> self = RefAs<CanvasLevelEditor>();
  _panelHandle = Engine::ImmediatePanels::Add([self](Engine::IImmediateUi& ui) {
    if (auto* editor = self.Get()) editor->DrawImportPanel(ui);
  });
}

void CanvasLevelEditor::Start() {
  Engine::Ref<CanvasLevelEditor> self = RefAs<CanvasLevelEditor>();
  // Connects a button to a member function and skips buttons the scene does not have. The listener
  // captures its own copy of the Ref, because hook itself refers to a local variable.
  auto hook = [&self](Engine::Button* button, void (CanvasLevelEditor::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([self, handler] {
      if (auto* editor = self.Get()) (editor->*handler)();
    });
  };
  hook(generateGridButton, &CanvasLevelEditor::OnGenerateGrid);
  hook(clearBlockedButton, &CanvasLevelEditor::OnClearBlocked);
  hook(generateArrowsButton, &CanvasLevelEditor::OnGenerateArrows);
  hook(saveButton, &CanvasLevelEditor::OnSave);
  hook(loadButton, &CanvasLevelEditor::OnLoad);
  hook(addConfigButton, &CanvasLevelEditor::OnAddConfig);
  hook(undoButton, &CanvasLevelEditor::OnUndo);
  hook(testPlayButton, &CanvasLevelEditor::OnTestPlay);
  if (backButton)
    backButton->onClick.AddListener([self] {
      if (auto* editor = self.Get()) editor->EndTestPlay("已返回编辑");
    });
  // These texts match the initial values of _gridWidth and _gridHeight.
  if (widthInput) widthInput->SetTextWithoutNotify("20");
  if (heightInput) heightInput->SetTextWithoutNotify("20");
  if (fileNameInput) fileNameInput->SetTextWithoutNotify(defaultFileName);
  if (playBar) playBar->SetActive(false);
  if (_panelHandle) Engine::ImmediatePanels::SetArea(importPanelArea);  // the layout is made after Awake
  UpdateStatus("欢迎！点击'生成网格'开始编辑");
}

// Withdraws the panel, whose registration is held outside this component.
void CanvasLevelEditor::OnDestroy() { ShowImportPanel(false); }

namespace {
// The status line shows at most this many characters of a message (a key as long as the import
// field takes would otherwise fill the window); the log keeps the whole message.
constexpr size_t kStatusCharacters = 200;

// Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped.
// The cut falls just before the first byte of character 201, so no character is split; 200
// characters or fewer come back unchanged.
std::string ShortenedForStatus(const std::string& message) {
  size_t characters = 0;
  for (size_t i = 0; i < message.size(); ++i) {
    if ((static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (++characters > kStatusCharacters) return message.substr(0, i) + "…";
  }
  return message;
}
}  // namespace

void CanvasLevelEditor::UpdateStatus(const std::string& message) {
  // Keeps the full message, which the import panel shows as a note; only the status label gets the
  // shortened one.
  _status = message;
  if (statusText) statusText->text = ShortenedForStatus(message);
  Engine::Log::Info(message);
}

// ---------------------------------------------------------------- grid

void CanvasLevelEditor::OnGenerateGrid() {
  // The size is taken only when both fields hold whole numbers the board allows; otherwise the
  // grid stays as it is and the fields show its size again.
  auto restore = [this] {
    if (widthInput) widthInput->SetTextWithoutNotify(std::to_string(_gridWidth));
    if (heightInput) heightInput->SetTextWithoutNotify(std::to_string(_gridHeight));
  };
  std::string widthText = widthInput ? widthInput->text() : std::to_string(_gridWidth);
  std::string heightText = heightInput ? heightInput->text() : std::to_string(_gridHeight);
  std::optional<int32_t> w = ParseWholeNumber(widthText), h = ParseWholeNumber(heightText);
  if (!w || !h) {
    restore();
    UpdateStatus("⚠ 网格大小必须是整数 (宽 \"" + widthText + "\", 高 \"" + heightText + "\")");
    return;
  }
  // CheckBoardSize returns the reason for a refusal; an empty string means the size is accepted.
  if (std::string why = BoardLimits::CheckBoardSize(*w, *h); !why.empty()) {
    restore();
    UpdateStatus("⚠ 不能生成网格: " + why);
    return;
  }
  _gridWidth = *w;
  _gridHeight = *h;
  // With the new size stored, this writes the parsed numbers back into the fields.
  restore();
  GenerateGrid();
  UpdateStatus("已生成 " + SizeText(_gridWidth, _gridHeight) + " 网格，左键涂禁止区，右键擦除");
}

// Rebuilds everything from _gridWidth and _gridHeight, so callers set both first. Painted cells,
// the board, the undo step and a pending overwrite are all dropped, since they belong to the old
// grid.
void CanvasLevelEditor::GenerateGrid() {
  Engine::Runtime& rt = runtime();
  for (auto& column : _gridCells)
    for (auto& cell : column)
      if (cell) rt.Destroy(cell.Get());
  _gridCells.clear();
  // Also removes children of the container that _gridCells does not list. The IsDestroyed test
  // passes over those already destroyed by the loop above.
  if (gridContainer)
    for (Engine::SceneObject* child : gridContainer->sceneObject()->Children())
      if (!child->IsDestroyed()) rt.Destroy(child);
  _blockedGrid = BoolGrid(_gridWidth, _gridHeight);
  _board.reset();
  _boardCells = BoolGrid();
  _boardLineOf.clear();
  _stroke.clear();
  _lastStroke.clear();
  _isPainting = false;
  _pendingOverwrite.reset();
  if (gridContainer) gridContainer->sizeDelta = {_gridWidth * cellSize, _gridHeight * cellSize};
  _gridCells.assign(static_cast<size_t>(_gridWidth), {});
  for (int32_t x = 0; x < _gridWidth; ++x) {
    _gridCells[x].reserve(static_cast<size_t>(_gridHeight));
    for (int32_t y = 0; y < _gridHeight; ++y) {
      Engine::SceneObject* cell = CreateGridCell(x, y);
      // Without a container an empty Ref is stored, so _gridCells keeps its full [x][y] shape and
      // CellAt returns null for the cell.
      _gridCells[x].push_back(cell ? cell->SelfRef() : Engine::Ref<Engine::SceneObject>());
    }
  }
  FitGrid();
  _gridGenerated = true;
  Engine::Log::Info("✓ 生成了 " + SizeText(_gridWidth, _gridHeight) + " 的UI网格");
}

// Makes one cell from the template when there is one, otherwise a plain outlined image. Either way
// it gets the same placement and a GridCellUI that knows its coordinates. Returns null without a
// container.
Engine::SceneObject* CanvasLevelEditor::CreateGridCell(int32_t x, int32_t y) {
  if (!gridContainer) return nullptr;
  Engine::Runtime& rt = runtime();
  Engine::SceneObject* parent = gridContainer->sceneObject();
  Engine::SceneObject* cell = nullptr;
  Engine::Image* picture = nullptr;
  if (gridCellMold) {
    cell = rt.Instantiate(*gridCellMold, parent);
    cell->SetActive(true);
    picture = cell->GetComponentInChildren<Engine::Image>();
  } else {
    cell = rt.CreateObject("", parent);
    picture = cell->AddComponent<Engine::Image>();
    picture->color = normalColor;
    auto* outline = cell->AddComponent<Engine::Outline>();
    outline->effectColor = {0.5f, 0.5f, 0.5f, 1};
    outline->effectDistance = {1, 1};
  }
  cell->SetName("Cell_" + std::to_string(x) + "_" + std::to_string(y));
  auto* rect = cell->GetOrAddComponent<Engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {cellSize, cellSize};
  // The anchor is the container's lower left corner and the pivot is the cell's centre, hence the
  // added half cell. With a cell size of 40, cell (2, 0) is centred at (100, 20).
  rect->anchoredPosition = {x * cellSize + cellSize / 2, y * cellSize + cellSize / 2};
  auto* ui = cell->AddComponent<GridCellUI>();
  ui->picture = picture;
  ui->Initialize(x, y, this);
  return cell;
}

// Scales the container evenly so the whole grid fits the area, and never enlarges it. A 30x20 grid
// of 40-unit cells measures 1200x800; in a 600x600 area the factors are 0.5 and 0.75, so the scale
// is 0.5.
void CanvasLevelEditor::FitGrid() {
  if (!gridContainer || !gridArea) return;
  Engine::Vector2 area = gridArea->size();
  float w = _gridWidth * cellSize, h = _gridHeight * cellSize;
  float scale = 1;
  // A side of zero, as in an area not laid out yet, would give a zero or undefined factor, so the
  // scale stays 1 then.
  if (w > 0 && h > 0 && area.x > 0 && area.y > 0) scale = std::min({1.0f, area.x / w, area.y / h});
  gridContainer->sceneObject()->localScale = {scale, scale, 1};
}

// Returns null for coordinates outside the built grid and for a cell object that no longer exists,
// so callers must test the result.
GridCellUI* CanvasLevelEditor::CellAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= static_cast<int32_t>(_gridCells.size()) || y >= static_cast<int32_t>(_gridCells[x].size())) return nullptr;
  Engine::SceneObject* cell = _gridCells[x][y].Get();
  return cell ? cell->GetComponent<GridCellUI>() : nullptr;
}

// Chooses the colour by rank: blocked first, then a board line, then normal.
void CanvasLevelEditor::UpdateCellVisual(int32_t x, int32_t y) {
  GridCellUI* cell = CellAt(x, y);
  if (!cell || !cell->picture) return;
  Engine::Color color = _blockedGrid.Get(x, y) ? blockedColor : normalColor;
  if (!_blockedGrid.Get(x, y) && _boardCells.Get(x, y)) {
    // _boardLineOf runs column by column, while the board's own indices run row by row. On a grid
    // 5 wide and 4 high, cell (3, 2) has slot 3 * 4 + 2 = 14 but board index 2 * 5 + 3 = 13.
    // Mixing the two up would colour the wrong cells.
    size_t slot = static_cast<size_t>(x) * static_cast<size_t>(_gridHeight) + static_cast<size_t>(y);
    int line = slot < _boardLineOf.size() ? _boardLineOf[slot] : -1;
    color = Mix(normalColor, kLineColors[(line < 0 ? 0 : line) % std::size(kLineColors)], 0.8f);
    // The head cell darker, so each line's direction shows.
    if (line >= 0 && _board && !_board->Arrows[line].Indices.empty() && _board->Arrows[line].Indices.front() == static_cast<int32_t>(y * _gridWidth + x))
      color = Mix(color, Engine::Color{0.05f, 0.08f, 0.15f, 1}, 0.55f);
  }
  cell->picture->color = color;
}

void CanvasLevelEditor::UpdateAllCells() {
  for (int32_t x = 0; x < _gridWidth; ++x)
    for (int32_t y = 0; y < _gridHeight; ++y) UpdateCellVisual(x, y);
}

// ---------------------------------------------------------------- painting

std::optional<GridPoint> CanvasLevelEditor::CellUnder(Engine::Vector2 screenPoint) const {
  // Converts the screen point into the container's own space, then into cell units from the
  // rectangle's corner. A point 95 units from the left edge with 40-unit cells gives 2.375, so
  // column 2. Yields nothing outside the grid or before one exists.
  if (!gridContainer || !_gridGenerated) return std::nullopt;
  Engine::Vector2 local;
  if (!gridContainer->ScreenPointToLocalPoint(screenPoint, local)) return std::nullopt;
  Engine::Rect r = gridContainer->rect();
  float fx = (local.x - r.x) / cellSize, fy = (local.y - r.y) / cellSize;
  // Tested before the conversion to integers, so points left of or below the grid never become
  // cells.
  if (fx < 0 || fy < 0) return std::nullopt;
  GridPoint p{static_cast<int32_t>(std::floor(fx)), static_cast<int32_t>(std::floor(fy))};
  if (p.x >= _gridWidth || p.y >= _gridHeight) return std::nullopt;
  return p;
}

// Ignored without a grid or during a test play. The value to paint is fixed here for the whole
// stroke.
void CanvasLevelEditor::BeginStroke(bool asBlocked) {
  if (!_gridGenerated || _isPlaying) return;
  _isPainting = true;
  _paintAsBlocked = asBlocked;
  _stroke.clear();
}

void CanvasLevelEditor::EndStroke() {
  if (!_isPainting) return;
  _isPainting = false;
  // A stroke that changed no cell leaves the previous undo step available.
  if (_stroke.empty()) return;
  _lastStroke = std::move(_stroke);
  // A moved-from vector has an unspecified content, so it is emptied explicitly for the next
  // stroke.
  _stroke.clear();
  UpdateStatus(std::string(_paintAsBlocked ? "已涂禁止区 " : "已擦除 ") + std::to_string(_lastStroke.size()) + " 格");
}

void CanvasLevelEditor::Update() {
  if (!_gridGenerated || _isPlaying) return;
  const Engine::Input& input = runtime().input();
  Engine::Vector2 mouse = input.mousePosition();
  // A stroke starts only with a press on the grid, so a click on a button next to it paints
  // nothing. The cell under the press is painted at once.
  for (int button : {0, 1})
    if (input.GetMouseButtonDown(button) && CellUnder(mouse)) {
      // Button 0 is tried first, so the left button wins when both go down in the same frame.
      BeginStroke(button == 0);
      break;
    }
  if (_isPainting)
    if (auto cell = CellUnder(mouse)) PaintCell(cell->x, cell->y);
  // Comes after the painting, so a press and release within one frame still paints its cell.
  // Releasing either button ends the stroke.
  if (input.GetMouseButtonUp(0) || input.GetMouseButtonUp(1)) EndStroke();
}

// Changes a cell only during a stroke and only inside the grid, and records its former value for
// OnUndo.
void CanvasLevelEditor::PaintCell(int32_t x, int32_t y) {
  if (!_isPainting || !_blockedGrid.Contains(x, y)) return;
  bool before = _blockedGrid.Get(x, y);
  // Cells that already have the value are not recorded, so a cell crossed twice in one stroke
  // appears once, with its value from before the stroke.
  if (before == _paintAsBlocked) return;
  _stroke.push_back({{x, y}, before});
  _blockedGrid.Set(x, y, _paintAsBlocked);
  // Blocking a cell under a line makes the board invalid, so the whole board is dropped. Blocking
  // a free cell keeps it.
  if (_paintAsBlocked && _boardCells.Get(x, y)) BoardChanged();
  UpdateCellVisual(x, y);
}

void CanvasLevelEditor::OnUndo() {
  if (_lastStroke.empty()) {
    UpdateStatus("没有可撤销的笔画");
    return;
  }
  for (auto it = _lastStroke.rbegin(); it != _lastStroke.rend(); ++it) {
    _blockedGrid.Set(it->first, it->second);
    UpdateCellVisual(it->first.x, it->first.y);
  }
  size_t cells = _lastStroke.size();
  // Only one step is kept, so a second undo in a row finds nothing to take back.
  _lastStroke.clear();
  UpdateStatus("已撤销上一笔 (" + std::to_string(cells) + " 格)");
}

void CanvasLevelEditor::ClearBlocked() {
  _blockedGrid = BoolGrid(_gridWidth, _gridHeight);
  UpdateAllCells();
}

void CanvasLevelEditor::OnClearBlocked() {
  // Clearing is one step that can be undone, like a stroke.
  _lastStroke.clear();
  // The blocked cells are collected before ClearBlocked replaces the grid; each is stored with the
  // value true, which OnUndo writes back.
  for (int32_t x = 0; x < _blockedGrid.Width(); ++x)
    for (int32_t y = 0; y < _blockedGrid.Height(); ++y)
      if (_blockedGrid.Get(x, y)) _lastStroke.push_back({{x, y}, true});
  ClearBlocked();
  UpdateStatus("已清除所有禁止区");
}

// Drops the board with its two derived tables, and also an overwrite confirmation, which was given
// for the old board. The redraw removes the line colours.
void CanvasLevelEditor::BoardChanged() {
  _board.reset();
  _boardCells = BoolGrid();
  _boardLineOf.clear();
  _pendingOverwrite.reset();
  UpdateAllCells();
}

// ---------------------------------------------------------------- length rows

void CanvasLevelEditor::OnAddConfig() { AddArrowConfig(5, 3, 1); }

UIArrowConfigEntry* CanvasLevelEditor::AddArrowConfig(int length, int count, int num) {
  if (!arrowConfigMold || !arrowConfigContainer) return nullptr;
  Engine::SceneObject* row = runtime().Instantiate(*arrowConfigMold, arrowConfigContainer->sceneObject());
  row->SetActive(true);
  auto* entry = row->GetComponent<UIArrowConfigEntry>();
  if (!entry) return nullptr;
  entry->BindByName();
  entry->Initialize(this, length, count, num);
  // The list order is the order on screen and the row number used in OnGenerateArrows messages.
  _arrowConfigEntries.push_back(entry);
  LayoutRows();
  return entry;
}

// An entry that is not in the list is ignored. The pointer leaves the list before its object is
// destroyed, so LayoutRows never touches a removed row.
void CanvasLevelEditor::RemoveArrowConfig(UIArrowConfigEntry* entry) {
  auto it = std::find(_arrowConfigEntries.begin(), _arrowConfigEntries.end(), entry);
  if (it == _arrowConfigEntries.end()) return;
  _arrowConfigEntries.erase(it);
  runtime().Destroy(entry->sceneObject());
  LayoutRows();
}

// Stacks the rows downwards from the container's top, stretched across its width. With a row
// height of 46 they sit at 0, -46 and -92.
void CanvasLevelEditor::LayoutRows() {
  float y = 0;
  for (UIArrowConfigEntry* entry : _arrowConfigEntries) {
    if (auto* rect = entry->sceneObject()->GetComponent<Engine::RectTransform>()) {
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0, 1};
      rect->anchoredPosition = {0, y};
    }
    y -= rowHeight;
  }
}

std::vector<LengthConfig> CanvasLevelEditor::CollectLengthConfigs() {
  std::vector<LengthConfig> rows;
  for (UIArrowConfigEntry* entry : _arrowConfigEntries) rows.push_back(entry->GetConfig());
  return rows;
}

// ---------------------------------------------------------------- generation

void CanvasLevelEditor::OnGenerateArrows() {
  if (!_gridGenerated) {
    UpdateStatus("⚠ 请先生成网格！");
    return;
  }
  std::string problems;
  for (size_t i = 0; i < _arrowConfigEntries.size(); ++i) {
    // Called for its effect on LastProblem, which is read next. A row problem does not stop the
    // generation; it is added to the success message with the row counted from 1.
    _arrowConfigEntries[i]->GetConfig();
    if (!_arrowConfigEntries[i]->LastProblem().empty()) problems += " 第" + std::to_string(i + 1) + "行: " + _arrowConfigEntries[i]->LastProblem();
  }
  EditorGeneration generated = GenerateWithinFreeCells(_blockedGrid, _gridWidth, _gridHeight, CollectLengthConfigs(), maxLineLength);
  // A refused generation leaves the present board in place, whereas an empty result below drops
  // it.
  if (!generated.level) {
    UpdateStatus("⚠ 不能生成: " + generated.error);
    return;
  }
  if (generated.level->Arrows.empty()) {
    BoardChanged();
    UpdateStatus("⚠ 生成了0个箭头，空间不足");
    return;
  }
  AdoptBoard(*generated.level);
  UpdateStatus("✓ 生成了 " + std::to_string(generated.level->Arrows.size()) + " 个箭头！" + (problems.empty() ? "" : " ⚠" + problems));
}

void CanvasLevelEditor::AdoptBoard(const LevelData& level) {
  BoolGrid keepBlocked = _blockedGrid;
  bool sameSize = _gridGenerated && level.XSize == _gridWidth && level.YSize == _gridHeight;
  if (!sameSize) {
    _gridWidth = level.XSize;
    _gridHeight = level.YSize;
    if (widthInput) widthInput->SetTextWithoutNotify(std::to_string(_gridWidth));
    if (heightInput) heightInput->SetTextWithoutNotify(std::to_string(_gridHeight));
    GenerateGrid();
  }
  // Set only after GenerateGrid, which would reset it.
  _board = level;
  _pendingOverwrite.reset();
  _boardCells = BoolGrid(_gridWidth, _gridHeight);
  _boardLineOf.assign(static_cast<size_t>(_gridWidth) * static_cast<size_t>(_gridHeight), -1);
  for (size_t line = 0; line < level.Arrows.size(); ++line)
    for (int32_t index : level.Arrows[line].Indices) {
      GridPoint p = IndexToPoint(index, _gridWidth);
      // Indices that fall outside the grid are skipped, which also keeps the write into
      // _boardLineOf within its bounds.
      if (!_boardCells.Contains(p.x, p.y)) continue;
      _boardCells.Set(p);
      _boardLineOf[static_cast<size_t>(p.x) * static_cast<size_t>(_gridHeight) + static_cast<size_t>(p.y)] = static_cast<int>(line);
    }
  UpdateAllCells();
}

// ---------------------------------------------------------------- test play

void CanvasLevelEditor::OnTestPlay() {
  if (_isPlaying) return;
  if (!_board || _board->Arrows.empty()) {
    UpdateStatus("⚠ 请先生成箭头或导入关卡，再试玩");
    return;
  }
  if (!startTestPlay) {
    UpdateStatus("⚠ 这里不能试玩 (没有关卡播放)");
    return;
  }
  // Update returns early during play and would miss the button's release, so painting is stopped
  // here.
  _isPainting = false;
  // Must be set before startTestPlay: if the start fails, EndTestPlay restores the screen, and it
  // does nothing unless this flag is set.
  _isPlaying = true;
  if (editorRoot) editorRoot->SetActive(false);
  if (playBar) playBar->SetActive(true);
  ShowImportPanel(false);
  // The play gets its own copy of the board, so _board is still what the editor shows afterwards.
  if (!startTestPlay(std::make_shared<LevelData>(*_board))) {
    EndTestPlay("⚠ 试玩没能开始");
    return;
  }
  UpdateStatus("试玩中…");
}

// Does nothing when no test play is running, so a repeated call is harmless. It also runs after a
// failed start, so stopTestPlay can be called without a successful one.
void CanvasLevelEditor::EndTestPlay(const std::string& message) {
  if (!_isPlaying) return;
  if (stopTestPlay) stopTestPlay();
  if (lineGenerator) lineGenerator->SetEnabled(false);
  _isPlaying = false;
  if (editorRoot) editorRoot->SetActive(true);
  if (playBar) playBar->SetActive(false);
  ShowImportPanel(true);
  UpdateStatus(message);
}

// ---------------------------------------------------------------- import, save and load

void CanvasLevelEditor::DrawImportPanel(Engine::IImmediateUi& ui) {
  ui.Space(20);
  ui.Label("=== 从Fetchables导入 ===");
  ui.Label("Fetchable Key:", 120);
  ui.TextField("fetchableKey", fetchableKey, 300);
  if (ui.Button("从Fetchables导入关卡", 40)) ImportFromFetchables();
  if (!_status.empty()) ui.Note(_status, 420);
}

void CanvasLevelEditor::ImportFromFetchables() {
  // An empty key is only logged, so the status line keeps its last message.
  if (fetchableKey.empty()) {
    Engine::Log::Warning("请输入Fetchable Key");
    return;
  }
  if (!lineGenerator) return;
  ImportKey(fetchableKey, "导入关卡");
}

// Lets one import run at a time. The flag is set only once the key has passed its check, and from
// then on ImportArrived has to clear it.
void CanvasLevelEditor::ImportKey(const std::string& key, const std::string& what) {
  if (_importRunning) {
    UpdateStatus("⚠ 上一个导入还没完成");
    return;
  }
  if (Engine::AddressCheck check = Engine::CheckAssetAddress(key); !check) {
    UpdateStatus("× " + what + "失败: \"" + Engine::PrintableAddress(key) + "\" 不是资源目录里的地址 (" + check.reason + ")");
    return;
  }
  _importRunning = true;
  UpdateStatus("正在" + what + ": " + key);
  std::string address = Core::Mgr::FetchableLoader::FullAddress("", key);
  Engine::Ref<CanvasLevelEditor> self = RefAs<CanvasLevelEditor>();
  auto* loader = Core::Mgr::FetchableLoader::Create();
  loader->Catalogue().Load<Engine::TextAsset>(address, [self, key, what](Engine::AssetResult<Engine::TextAsset> result) {
    // The text is copied out before the asset is released, so ImportArrived does not depend on the
    // asset. The release happens even when the editor is gone.
    std::string text = result.Succeeded() ? result.asset->text() : std::string();
    if (result.Succeeded())
      if (auto* l = Core::Mgr::FetchableLoader::Instance()) l->ReleaseAsset(result.asset);
    if (auto* editor = self.Get()) editor->ImportArrived(key, what, result.Succeeded(), text, result.error);
  });
}

void CanvasLevelEditor::ImportArrived(const std::string& key, const std::string& what, bool loaded, const std::string& text,
                                      const std::string& error) {
  // Cleared before any check, so each of the failure returns below still allows another import.
  _importRunning = false;
  const std::string failed = "× " + what + "失败: " + Engine::PrintableAddress(key) + ": ";
  if (!loaded) {
    UpdateStatus(failed + "没有这个文件 (" + error + ")");
    return;
  }
  // Parsing, the size check and the trial build all come before AdoptBoard, so a failed import
  // leaves the board and grid of the editor as they were.
  LevelParse parse = LevelData::FromJson(text);
  if (!parse) {
    UpdateStatus(failed + "不是关卡文件 (" + parse.error + ")");
    return;
  }
  const LevelData& level = *parse.level;
  if (std::string why = BoardLimits::CheckBoardSize(level.XSize, level.YSize); !why.empty()) {
    UpdateStatus(failed + why);
    return;
  }
  // The board builder must really build it before the import counts as done.
  if (lineGenerator) {
    if (!lineGenerator->ImportFromFetchables(level)) {
      UpdateStatus(failed + "棋盘没能建成");
      return;
    }
    // The build was only a check here; the editor draws the board itself in AdoptBoard.
    lineGenerator->SetEnabled(false);
  }
  AdoptBoard(level);
  UpdateStatus("✓ 成功" + what + ": " + key);
}

// Reports a bad number itself, so callers simply return on an empty result. Text such as "0"
// parses but is refused, since levels start at 1.
std::optional<int> CanvasLevelEditor::ReadLevelNumber() {
  std::string text = fileNameInput ? fileNameInput->text() : defaultFileName;
  std::optional<int32_t> level = ParseWholeNumber(text);
  if (!level || *level < 1) {
    UpdateStatus("⚠ 关卡号必须是正整数 (\"" + text + "\")");
    return std::nullopt;
  }
  return *level;
}

void CanvasLevelEditor::OnSave() {
  if (!_board || _board->Arrows.empty()) {
    UpdateStatus("⚠ 没有可保存的棋盘：请先生成箭头或导入关卡");
    return;
  }
  std::optional<int> level = ReadLevelNumber();
  if (!level) return;
  if (saveRoot.empty()) {
    UpdateStatus("⚠ 没有设置保存目录");
    return;
  }
  // CheckClearable returns the reason why the board cannot be cleared, or an empty string when it
  // can.
  if (std::string why = CheckClearable(*_board); !why.empty()) {
    UpdateStatus("× 未保存：自动玩家不能清空这个棋盘 (" + why + ")");
    return;
  }
  std::filesystem::path file = LevelFilePath(saveRoot, *level);
  // Only a repeated save to the same path counts as confirmed. If level 7 exists, the first press
  // gets Exists and stores its path, and the second matches it and overwrites. Changing the number
  // to 8 in between gives another path, so an existing level 8 asks again.
  bool confirmed = _pendingOverwrite && *_pendingOverwrite == file;
  SaveResult saved = SaveLevelFile(saveRoot, *level, *_board, confirmed);
  switch (saved.outcome) {
    case SaveOutcome::Exists:
      _pendingOverwrite = file;
      UpdateStatus("⚠ 关卡 " + std::to_string(*level) + " 已存在 (" + saved.file.string() + ")，再按一次保存以覆盖");
      return;
    case SaveOutcome::Failed:
      // After a failure the confirmation is void, and replacing an existing file takes two presses
      // again.
      _pendingOverwrite.reset();
      UpdateStatus("× 保存失败: " + saved.error);
      return;
    case SaveOutcome::Saved:
      _pendingOverwrite.reset();
      UpdateStatus("✓ 已保存关卡 " + std::to_string(*level) + ": " + saved.file.string());
      return;
  }
}

// Uses the same path as the import panel, with the key built from the level number, so the same
// checks apply and the outcome is reported by ImportArrived.
void CanvasLevelEditor::OnLoad() {
  std::optional<int> level = ReadLevelNumber();
  if (!level) return;
  ImportKey(Game::Mgr::LevelMgr::GetLevelPath(*level), "载入关卡 " + std::to_string(*level));
}

}  // namespace ArrowCore
