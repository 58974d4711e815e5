#pragma once
// The hidden picture under the board: one cell object per occupied grid point, copied from a
// template when the board stands and kept hidden until the lines uncover it. A cell uncovered
// pops in (scale 0 -> 1 in PopInDuration with an ease-out-back overshoot); a line that collided
// and comes back covers again the cells under its start points. Level play owns one and forwards
// its picture calls to it.
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

namespace ArrowCore {

class HiddenPicture {
public:
  static constexpr float PopInDuration = 0.15f;

  // Takes `grid` (width x height) as the board's occupancy, with nothing revealed, and makes a
  // hidden cell from `mold` under `container` for every occupied point, coloured from the picture
  // of `level` (PictureArt) when `colourCells` is on. Without a mold or a container no cell is
  // made and false is returned.
  bool Build(Engine::Runtime& runtime, const BoolGrid& grid, int width, int height, Engine::SceneObject* mold,
             Engine::SceneObject* container, bool colourCells, int level);
  // Destroys every child of `container` (the cells) and forgets the cells; the grids stay.
  void DestroyCells(Engine::Runtime& runtime, Engine::SceneObject* container);
  void StopPopIns() { _popIns.clear(); }

  // Reveals the cells of the rectangle between two world points (a tail's move in one frame).
  void RevealBetween(Engine::Vector2 oldPos, Engine::Vector2 newPos);
  // Reveals the cells under `points`.
  void RevealUnder(const std::vector<Engine::Vector2>& points);
  // Hides again the revealed cells under `points`, stopping their pop-in.
  void HideUnder(const std::vector<Engine::Vector2>& points);
  // Reveals the cells under `points` from the last to the first, `delay` seconds apart.
  Engine::Routine RevealAlong(std::vector<Engine::Vector2> points, float delay);
  // Moves every running pop-in on by `dt` seconds.
  void AdvancePopIns(float dt);

  bool HasCells() const { return !_cells.empty(); }
  const BoolGrid& Occupied() const { return _occupied; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsRevealed(int x, int y) const { return _revealed.Get(x, y); }
  int RevealedCount() const { return _revealed.CountSet(); }
  Engine::SceneObject* Cell(int x, int y) const;
  int CellCount() const;

private:
  struct PopIn {
    Engine::Ref<Engine::SceneObject> cell;
    float elapsed = 0;
  };

  void Reveal(int x, int y, bool popIn);

  BoolGrid _occupied;
  int _width = 0;
  int _height = 0;
  BoolGrid _revealed;
  std::vector<Engine::Ref<Engine::SceneObject>> _cells;  // [x * height + y]; empty: no picture
  std::vector<PopIn> _popIns;
};

}  // namespace ArrowCore
