/*
 * Keeps one scene object per occupied grid point and switches it on as the points above it are
 * uncovered. Build sets up the grids and the hidden cells, the reveal calls all go through Reveal,
 * and AdvancePopIns must then be called regularly to grow the new cells to full size. _revealed
 * records what is uncovered apart from the objects themselves, so a point counts as revealed even
 * where no cell stands.
 */
#include "ArrowCore/HiddenPicture.h"

#include <algorithm>

#include "ArrowCore/PictureArt.h"
#include "ArrowCore/PlayRules.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/SpriteRenderer.h"

namespace ArrowCore {

using Engine::Vector2;

bool HiddenPicture::Build(Engine::Runtime& runtime, const BoolGrid& grid, int width, int height, Engine::SceneObject* mold,
                          Engine::SceneObject* container, bool colourCells, int level) {
  // The grids and sizes are set before the mold check, so they describe the new board even when
  // false is returned.
  _occupied = grid;
  _width = width;
  _height = height;
  Engine::Log::Info("网格数据已设置: " + std::to_string(width) + "x" + std::to_string(height));
  _revealed = BoolGrid(width, height);
  _cells.clear();
  if (!mold || !container) return false;
  // Negative sizes are raised to 0 first, as the cast would turn them into huge counts.
  _cells.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
  int created = 0;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      if (!grid.Get(x, y)) continue;
      Engine::SceneObject* cell = runtime.Instantiate(*mold, container);
      Vector2 world = GridToWorld({x, y}, width, height);
      cell->SetPosition({world.x, world.y, 0});
      cell->SetActive(false);
      if (colourCells)
        if (auto* sprite = cell->GetComponent<Engine::SpriteRenderer>()) sprite->color = PictureArt::CellColor(level, x, y, width, height);
      // Cells lie column by column: with height 34, point (2, 5) is entry 73. Entries of
      // unoccupied points stay empty.
      _cells[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = cell->SelfRef();
      ++created;
    }
  Engine::Log::Info("格子系统已初始化，实际生成 " + std::to_string(created) + " 个像素点");
  return true;
}

void HiddenPicture::DestroyCells(Engine::Runtime& runtime, Engine::SceneObject* container) {
  if (container) {
    const auto& children = container->Children();
    // Runs backwards, so the indices still to come hold even if a destroyed child leaves the list.
    for (size_t i = children.size(); i-- > 0;) runtime.Destroy(children[i]);
  }
  _cells.clear();
}

Engine::SceneObject* HiddenPicture::Cell(int x, int y) const {
  if (_cells.empty() || x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
  return _cells[static_cast<size_t>(x) * static_cast<size_t>(_height) + static_cast<size_t>(y)].Get();
}

int HiddenPicture::CellCount() const {
  int n = 0;
  for (const auto& cell : _cells)
    if (cell) ++n;
  return n;
}

void HiddenPicture::Reveal(int x, int y, bool popIn) {
  // A point off the board or already revealed is left alone, so passing it again does not restart
  // its pop-in.
  if (!_revealed.Contains(x, y) || _revealed.Get(x, y)) return;
  _revealed.Set(x, y);
  Engine::SceneObject* cell = Cell(x, y);
  if (!cell) return;
  cell->SetActive(true);
  if (popIn) {
    // Shrunk in the same call that activates it, so it does not flash up at full size.
    cell->localScale = {0, 0, 0};
    _popIns.push_back({cell->SelfRef(), 0});
  }
}

void HiddenPicture::RevealBetween(Vector2 oldPos, Vector2 newPos) {
  if (_cells.empty()) return;
  GridPoint a = WorldToCell(oldPos, _width, _height);
  GridPoint b = WorldToCell(newPos, _width, _height);
  // Only the part of the rectangle that lies on the board can hold cells.
  int x0 = std::max(std::min(a.x, b.x), 0), x1 = std::min(std::max(a.x, b.x), _width - 1);
  // A rectangle wholly off the board gives a lower bound above the upper one, and the loops do not
  // run.
  int y0 = std::max(std::min(a.y, b.y), 0), y1 = std::min(std::max(a.y, b.y), _height - 1);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) Reveal(x, y, true);
}

void HiddenPicture::RevealUnder(const std::vector<Vector2>& points) {
  if (_cells.empty()) return;
  for (const Vector2& p : points) {
    GridPoint c = WorldToCell(p, _width, _height);
    Reveal(c.x, c.y, true);
  }
}

void HiddenPicture::HideUnder(const std::vector<Vector2>& points) {
  if (_cells.empty()) return;
  for (const Vector2& p : points) {
    GridPoint c = WorldToCell(p, _width, _height);
    if (!_revealed.Get(c)) continue;
    _revealed.Set(c, false);
    Engine::SceneObject* cell = Cell(c.x, c.y);
    if (!cell) continue;
    // The pop-in has to go too, or AdvancePopIns would keep scaling the hidden cell.
    std::erase_if(_popIns, [cell](const PopIn& pop) { return pop.cell.Get() == cell; });
    cell->localScale = {1, 1, 1};
    cell->SetActive(false);
  }
}

// Takes the points by value, because the routine outlives the call and needs its own copy across
// the waits.
Engine::Routine HiddenPicture::RevealAlong(std::vector<Vector2> points, float delay) {
  for (size_t i = points.size(); i-- > 0;) {
    GridPoint c = WorldToCell(points[i], _width, _height);
    Reveal(c.x, c.y, true);
    co_await Engine::WaitSeconds(delay);
  }
}

void HiddenPicture::AdvancePopIns(float dt) {
  if (_popIns.empty()) return;
  for (PopIn& pop : _popIns) {
    Engine::SceneObject* cell = pop.cell.Get();
    if (!cell) continue;
    pop.elapsed += dt;
    // The finished scale is set to exactly 1 instead of being eased past the end.
    float s = pop.elapsed >= PopInDuration ? 1.0f : PlayRules::EaseOutBack(0, 1, pop.elapsed / PopInDuration);
    cell->localScale = {s, s, s};
  }
  // Also drops entries whose cell was destroyed during its pop-in.
  std::erase_if(_popIns, [](const PopIn& pop) { return !pop.cell || pop.elapsed >= PopInDuration; });
}

}  // namespace ArrowCore
