/*
 * Turns level records into line objects in the scene. PrepareBoard has to come first: it sets the
 * size, removes the old lines and makes a new occupancy grid, which ArrowPoints then reads and
 * marks while it converts a record into grid cells. BuildLine makes the object, its drawing and
 * its head from those cells. The build at once and the build of one line per frame share these
 * steps, and the grid goes to the game through SetGridData after the lines are marked in it.
 */
#include "ArrowCore/LineGenerator.h"

#include <cmath>
#include <cstdio>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/ArrowGenerator.h"
#include "ArrowCore/BoardArt.h"
#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineGeometry.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/SpriteRenderer.h"

namespace ArrowCore {

using Engine::Color;
using Engine::Vector2;

namespace {
// Only single-digit placeholders are recognised. "{0}x{1}" with "20" and "30" gives "20x30"; a
// placeholder without a matching argument is dropped from the output.
std::string Format(const char* pattern, std::initializer_list<std::string> args) {
  // "{0}", "{1}", ... replaced by the arguments in order of their index.
  std::string out;
  std::vector<std::string> values(args);
  for (const char* p = pattern; *p; ++p) {
    // The tests run left to right and stop at the terminating zero, so a "{" at the end of the
    // pattern does not read past it.
    if (*p == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
      size_t i = static_cast<size_t>(p[1] - '0');
      if (i < values.size()) out += values[i];
      p += 2;
      continue;
    }
    out += *p;
  }
  return out;
}
std::string S(long long v) { return std::to_string(v); }
}  // namespace

void LineGenerator::Init() { _lineMaterialReady = true; }

void LineGenerator::InitializeGrid() {
  // The grid takes its size from width and height, so both must be set before this call.
  _occupiedPoints = BoolGrid(width, height);
  if (_blockedPoints)
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y)
        if (_blockedPoints->Get(x, y)) _occupiedPoints.Set(x, y);
}

std::shared_ptr<Engine::Sprite> LineGenerator::CreateCircleSprite() { return BoardArt::CircleDot(); }

// Appends to the marker list without removing earlier markers, so PrepareBoard calls
// DestroyGridPoints first.
void LineGenerator::ShowGridPoints() {
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      Engine::SceneObject* marker = runtime().CreateObject("GridPoint_" + S(x) + "_" + S(y), gridContainer);
      Vector2 world = GridToWorld({x, y}, width, height);
      marker->SetPosition({world.x, world.y, 0});
      marker->localScale = {gridPointSize, gridPointSize, gridPointSize};
      auto* sprite = marker->AddComponent<Engine::SpriteRenderer>();
      sprite->sprite = CreateCircleSprite();
      sprite->color = IsBlockedPoint({x, y}) ? Color(1, 0, 0, 1) : gridPointColor;
      sprite->sortingOrder = 1;
      _gridPointObjects.push_back(marker->SelfRef());
    }
}

// Only switches markers that already exist. If none were built, turning them on shows nothing
// until the next PrepareBoard, which reads the flag.
void LineGenerator::ToggleGridPoints(bool show) {
  showGridPoints = show;
  for (const auto& ref : _gridPointObjects)
    if (Engine::SceneObject* marker = ref.Get(); marker && !marker->IsDestroyed()) marker->SetActive(show);
}

std::vector<Engine::SceneObject*> LineGenerator::GridPointObjects() const {
  std::vector<Engine::SceneObject*> out;
  for (const auto& ref : _gridPointObjects)
    if (Engine::SceneObject* marker = ref.Get()) out.push_back(marker);
  return out;
}

bool LineGenerator::IsBlockedPoint(GridPoint p) const {
  // A point off the board counts as not blocked, and the grid is not read for it.
  if (!IsPointValid(p)) return false;
  return _blockedPoints ? _blockedPoints->Get(p) : false;
}

void LineGenerator::DestroyGridPoints() {
  for (const auto& ref : _gridPointObjects)
    if (Engine::SceneObject* marker = ref.Get(); marker && !marker->IsDestroyed()) runtime().Destroy(marker);
  _gridPointObjects.clear();
}

// The size is checked before anything changes, so a refused level leaves the current lines, grid
// and size as they were.
bool LineGenerator::PrepareBoard(const LevelData& levelData) {
  std::string refusal = BoardLimits::CheckBoardSize(levelData.XSize, levelData.YSize);
  if (!refusal.empty()) {
    Engine::Log::Error("LineGenerator: level not built: " + refusal);
    return false;
  }
  // The size comes before InitializeGrid and ShowGridPoints, as both loop over it and the markers
  // are placed with it.
  width = levelData.XSize;
  height = levelData.YSize;
  ClearAllArrows();
  InitializeGrid();
  if (showGridPoints) {
    DestroyGridPoints();
    ShowGridPoints();
  }
  return true;
}

bool LineGenerator::ImportFromFetchables(const LevelData& levelData) {
  Engine::Log::Info(Format("✓ 加载成功: {0}x{1}, {2}个箭头", {S(levelData.XSize), S(levelData.YSize), S(static_cast<long long>(levelData.Arrows.size()))}));
  if (!PrepareBoard(levelData)) return false;
  // Record order matters: when two records share a cell, the earlier one is built and the later
  // one skipped.
  for (const ArrowData& arrow : levelData.Arrows) RestoreArrow(arrow);
  Engine::Log::Info(Format("✓ 成功还原 {0} 个箭头", {S(static_cast<long long>(levelData.Arrows.size()))}));
  PrintArrowStats();
  if (auto* game = board.Get()) game->SetGridData(_occupiedPoints, width, height);
  return true;
}

bool LineGenerator::PrepareForGeneration(const LevelData& levelData) {
  if (!PrepareBoard(levelData)) return false;
  Engine::Log::Info(Format("准备生成关卡: {0}x{1}", {S(width), S(height)}));
  return true;
}

std::optional<std::vector<GridPoint>> LineGenerator::ArrowPoints(const ArrowData& arrowData) {
  // A record made in code (editor, generator) has not been through the file check: an index off
  // the board would mark a cell outside the grid, so such a line is skipped as a whole.
  std::string problem = CheckArrowIndices(arrowData.Indices, width, height);
  if (!problem.empty()) {
    Engine::Log::Warning("箭头无效，跳过: " + problem);
    return std::nullopt;
  }
  std::vector<GridPoint> points;
  points.reserve(arrowData.Indices.size());
  std::optional<GridPoint> overlap;
  for (int32_t index : arrowData.Indices) {
    GridPoint p = IndexToPoint(index, width);
    // Only the first shared cell is kept, for the warning. The loop below finds a record that
    // visits a cell twice, which the grid cannot show because this record's cells are not marked
    // yet.
    if (_occupiedPoints.Get(p) && !overlap) overlap = p;
    for (const GridPoint& q : points)
      if (q == p && !overlap) overlap = p;
    points.push_back(p);
  }
  if (overlap && points.size() >= 2) {
    // Two lines on one cell could never both leave; the later one is left out.
    Engine::Log::Warning("箭头重叠，跳过: cell (" + S(overlap->x) + ", " + S(overlap->y) + ") is already covered");
    return std::nullopt;
  }
  // Marking waits until the whole record has passed the overlap test, so a record skipped for
  // overlap leaves no cells behind that would block later ones.
  for (const GridPoint& p : points) _occupiedPoints.Set(p);
  if (points.size() < 2) {
    Engine::Log::Warning(Format("箭头太短，跳过 (长度={0})", {S(static_cast<long long>(points.size()))}));
    return std::nullopt;
  }
  return points;
}

void LineGenerator::RestoreArrow(const ArrowData& arrowData) {
  auto points = ArrowPoints(arrowData);
  if (!points) return;
  // The name carries the cell count and the record's own bend count, which is not recounted here:
  // five cells with BendCount 2 give "Arrow_L5_B2".
  BuildLine(*points, Format("Arrow_L{0}_B{1}", {S(static_cast<long long>(points->size())), S(arrowData.BendCount)}), GetColor());
}

// isLast only adds a log line; handing the grid to the game is left to SetupGridData.
void LineGenerator::GenerateSingleArrow(const ArrowData& arrowData, bool isLast) {
  auto points = ArrowPoints(arrowData);
  if (points) CreateLineObject(*points);
  if (isLast) Engine::Log::Info("最后一个箭头生成完成");
}

void LineGenerator::SetupGridData() {
  if (auto* game = board.Get()) game->SetGridData(_occupiedPoints, width, height);
}

LineController* LineGenerator::CreateLineObject(const std::vector<GridPoint>& linePoints) {
  Color color = colorByLength && !lengthColors.empty() ? GetColorForLength(static_cast<int>(linePoints.size())) : GetColor();
  return BuildLine(linePoints, "Line", color);
}

// LineController::Init comes last because it expects the points, the head and the colour to be set
// already.
LineController* LineGenerator::BuildLine(const std::vector<GridPoint>& linePoints, const std::string& name, Color color) {
  Engine::SceneObject* object = runtime().CreateObject(name, linesParent);
  auto* line = object->AddComponent<LineController>();
  for (const GridPoint& p : linePoints) line->points.push_back(GridToWorld(p, width, height));
  auto* renderer = object->AddComponent<Engine::LineRenderer>();
  // Positions are local to the line object. With linesParent at the world origin and unit scale,
  // the world points can be used unchanged.
  renderer->useWorldSpace = false;
  renderer->widthMultiplier = lineWidth;
  std::vector<Engine::Vector3> positions;
  for (const Vector2& p : line->points) positions.emplace_back(p.x, p.y, 0.0f);
  renderer->SetPositions(std::move(positions));
  // Runs from the second point to the first, so the head looks away from the body: head (3, 2) and
  // second point (2, 2) give (1, 0).
  Vector2 direction = line->points.size() >= 2 ? LineGeometry::Direction(line->points[1], line->points[0]) : Vector2{};
  line->arrow = CreateArrow(line->points.empty() ? Vector2{} : line->points[0], direction, object);
  line->color = color;
  line->Init(board.Get());
  RecordArrowLength(static_cast<int>(linePoints.size()));
  return line;
}

Engine::SceneObject* LineGenerator::CreateArrow(Vector2 position, Vector2 direction, Engine::SceneObject* parent) {
  Engine::SceneObject* head;
  if (arrowMold) {
    head = runtime().Instantiate(*arrowMold, parent);
    head->SetActive(true);
  } else {
    head = runtime().CreateObject("Arrow", parent);
    head->AddComponent<Engine::SpriteRenderer>()->sprite = BoardArt::ArrowHead();
  }
  head->SetPosition({position.x, position.y, 0});
  head->localScale = {arrowSize, arrowSize, arrowSize};
  // The sprite's tip points along +y, a quarter turn ahead of angle zero, hence the 90 degrees
  // taken off. Direction (0, 1) gives 0, (1, 0) gives -90 and (-1, 0) gives 90.
  head->localRotation = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265358979f - 90.0f;
  return head;
}

Color LineGenerator::GetColor() const { return BoardTheme::LineColor(); }

// Spreads lengths from 2 to maxLineLength evenly over the colour list. With six colours and a
// maximum of 20, length 11 gives t = 9 / 18 = 0.5, then 2.5 rounded down to index 2; length 20 or
// more gets the last colour.
Color LineGenerator::GetColorForLength(int length) const {
  if (lengthColors.empty()) return GetColor();
  int n = static_cast<int>(lengthColors.size());
  // A maximum of exactly 2 would divide by zero, so it takes the first colour.
  float t = maxLineLength == 2 ? 0.0f : std::clamp(static_cast<float>(length - 2) / static_cast<float>(maxLineLength - 2), 0.0f, 1.0f);
  int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n - 1))), 0, n - 1);
  return lengthColors[static_cast<size_t>(index)];
}

void LineGenerator::ClearAllArrows() {
  auto* game = board.Get();
  if (!game) return;
  // Works on a copy of the list, so changes to the game's own list while objects are destroyed
  // cannot disturb the loop.
  std::vector<LineController*> lines = game->GetAllLines();
  for (LineController* line : lines)
    if (line && !line->IsDestroyed() && line->sceneObject() && !line->sceneObject()->IsDestroyed()) runtime().Destroy(line->sceneObject());
  game->ClearLines();
}

void LineGenerator::RecordArrowLength(int length) { ++_arrowLengthStats[length]; }

void LineGenerator::PrintArrowStats() const {
  PrintArrowLengthStats(_arrowLengthStats, width, height, _blockedPoints ? _blockedPoints->CountSet() : 0);
}

// The markers were created under gridContainer, not under this object, so they are destroyed
// explicitly.
void LineGenerator::OnDestroy() { DestroyGridPoints(); }

}  // namespace ArrowCore
