#pragma once
// The board builder: owns the board model of the level in play (size, occupancy grid, step
// directions, grid-to-world mapping) and turns arrow records into line objects, each a thick
// polyline through its grid points with an arrow head on its first point and a LineController.
// Level play drives it, either all at once (ImportFromFetchables) or one line per frame
// (PrepareForGeneration, GenerateSingleArrow, SetupGridData).
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/LengthConfig.h"
#include "ArrowCore/LineGrowth.h"
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"

namespace Engine {
class SceneObject;
struct Sprite;
}  // namespace Engine

namespace ArrowCore {

struct ArrowData;
struct LevelData;
class ArrowGameManager;
class LineController;

// Despite its name, the board builder: it builds the lines of a level (its random generation is
// a development control).
class LineGenerator : public Engine::Component {
public:
  // The level play every line built reports to (given to each line as it is built).
  Engine::Ref<ArrowGameManager> board;
  Engine::SceneObject* linesParent = nullptr;  // at the world origin with unit scale
  int width = 20, height = 20;
  int maxLineLength = 20;
  float lineWidth = 0.2f;
  float arrowSize = 0.5f;
  Engine::SceneObject* arrowMold = nullptr;  // arrow head template: a sprite whose tip points along +y
  Engine::SceneObject* gridContainer = nullptr;
  std::vector<LengthConfig> lengthConfigs{LengthConfig{5, 3, 0, 10}};
  bool showGridPoints = true;
  Engine::Color gridPointColor{1, 0.92156863f, 0.015686275f, 1};
  float gridPointSize = 0.1f;
  bool colorByLength = false;
  std::vector<Engine::Color> lengthColors{{0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.6f, 1, 1}, {0.9f, 0.9f, 0.2f, 1},
                                          {1, 0.5f, 0.2f, 1},    {0.9f, 0.2f, 0.2f, 1}, {0.8f, 0.2f, 0.8f, 1}};
  // Drawing order of lines and heads (heads just above their line).
  int lineSortingOrder = 10;

  void Init();
  void InitializeGrid();
  void ShowGridPoints();
  static std::shared_ptr<Engine::Sprite> CreateCircleSprite();
  void ToggleGridPoints(bool show);
  bool IsBlockedPoint(GridPoint p) const;
  bool IsPointValid(GridPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
  const BoolGrid& GetOccupiedGrid() const { return _occupiedPoints; }
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  // The grid point markers still alive, in creation order.
  std::vector<Engine::SceneObject*> GridPointObjects() const;
  const std::map<int, int>& ArrowLengthStats() const { return _arrowLengthStats; }

  // Builds a whole level at once. False, with an error line and nothing built, when the board is
  // empty or does not fit the play area.
  bool ImportFromFetchables(const LevelData& levelData);
  void RestoreArrow(const ArrowData& arrowData);
  // First step of the animated build; false as for ImportFromFetchables.
  bool PrepareForGeneration(const LevelData& levelData);
  void GenerateSingleArrow(const ArrowData& arrowData, bool isLast);
  void SetupGridData();
  LineController* CreateLineObject(const std::vector<GridPoint>& linePoints);
  Engine::SceneObject* CreateArrow(Engine::Vector2 position, Engine::Vector2 direction, Engine::SceneObject* parent);
  Engine::Color GetColor() const;
  Engine::Color GetColorForLength(int length) const;
  // Destroys the object of every line the game lists, then empties the list.
  void ClearAllArrows();
  // Line-length statistics: every line built adds one to the count of its length.
  void RecordArrowLength(int length);
  // Writes the statistics to the log, one line per entry.
  void PrintArrowStats() const;

  // Random generation (bodies in ArrowGeneratorScene.cpp; the rules in LineGrowth and
  // ArrowGenerator). A development control: no step of normal play calls it.
  // Clears the lines in play, fills a fresh grid of width x height with random lines and hands
  // the grid to level play, like a level build. Refused, with an error line and nothing changed,
  // when the board size or the generator settings cannot work.
  void RegenerateArrows();
  // The configured rows, then the fill; empties the length statistics first, prints them last.
  void GenerateLines();
  // The growth rules bound to this builder's grid; each line grown is built with CreateLineObject.
  LineGrowth Growth();
  // A copy of the length statistics.
  std::map<int, int> GetArrowLengthStats() const { return _arrowLengthStats; }
  std::string GetArrowStatsString() const;

  void OnDestroy() override;
  std::string TypeName() const override { return "LineGenerator"; }

private:
  bool PrepareBoard(const LevelData& levelData);
  // The arrow's points, with its cells marked occupied; none (with a warning) when the arrow
  // cannot be built.
  std::optional<std::vector<GridPoint>> ArrowPoints(const ArrowData& arrowData);
  LineController* BuildLine(const std::vector<GridPoint>& linePoints, const std::string& name, Engine::Color color);
  void DestroyGridPoints();

  BoolGrid _occupiedPoints;
  std::optional<BoolGrid> _blockedPoints;  // nothing assigns it: no cell is blocked
  bool _lineMaterialReady = false;
  std::vector<Engine::Ref<Engine::SceneObject>> _gridPointObjects;
  std::array<GridPoint, 4> _directions = Directions;
  std::map<int, int> _arrowLengthStats;
};

}  // namespace ArrowCore
