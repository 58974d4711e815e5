// The collision test through the game's cell map gives the same answer, and names the same line,
// as comparing the move with every segment of every line in list order — on generated boards
// while lines stand, slide out, collide and come back, for moves along rows and columns and at
// odd angles, and for several collision radii.
#include "ArrowCore/ArrowGeneratorBoard.h"
#include "Engine/core/Random.h"
#include "PlayFixture.h"

namespace PlayTest {
namespace {

class CollisionByCells : public PlayFixture {
protected:
  // Compares the two answers for `count` random moves near `mover`'s head.
  void CompareNear(LineController* mover, Engine::RandomSource& random, int count) {
    const auto& at = mover->points.empty() ? std::vector<Vector2>{{0, 0}} : mover->points;
    for (int n = 0; n < count; ++n) {
      // Starts on the grid or on a quarter of it, now and then off it; moves of about one frame
      // along a row or column, sometimes at any angle.
      Vector2 from = at[static_cast<size_t>(random.Range(0, static_cast<int32_t>(at.size())))];
      from.x += 0.25f * static_cast<float>(random.Range(-4, 5));
      from.y += 0.25f * static_cast<float>(random.Range(-4, 5));
      if (random.Range(0, 4) == 0) from += Vector2{random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f)};
      Vector2 step = ArrowCore::Directions[static_cast<size_t>(random.Range(0, 4))].x == 0 ? Vector2{0, 1} : Vector2{1, 0};
      if (random.Range(0, 2) == 0) step = step * -1.0f;
      float length = random.Range(0, 3) == 0 ? random.Range(0.0f, 2.0f) : 0.5f;
      if (random.Range(0, 5) == 0) step = Vector2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
      const Vector2 to = from + step * length;
      LineController* byCells = nullptr;
      LineController* byScan = nullptr;
      const bool cells = mover->CheckCollisionAlongPath(from, to, &byCells);
      const bool scan = mover->ScanCollisionAlongPath(from, to, &byScan);
      ASSERT_EQ(cells, scan) << "move (" << from.x << ", " << from.y << ") -> (" << to.x << ", " << to.y << ") radius "
                             << mover->collisionCheckRadius;
      ASSERT_EQ(byCells, byScan);
      ++compared;
      hits += scan ? 1 : 0;
    }
  }
  int compared = 0, hits = 0;
};

TEST_F(CollisionByCells, SameAnswerAsEveryLineInListOrder) {
  struct Board {
    int32_t width, height;
    uint32_t seed;
  };
  const std::vector<Board> boards = {{7, 9, 3}, {12, 20, 5}, {21, 35, 8}, {30, 60, 11}};
  const std::vector<float> radii = {0.5f, 0.25f, 1.0f, 2.5f, 0.0f};
  Engine::RandomSource random(77);
  int level = 1;
  for (const Board& b : boards) {
    SCOPED_TRACE("board " + std::to_string(b.width) + "x" + std::to_string(b.height));
    ArrowCore::GeneratorSettings settings;
    settings.width = b.width;
    settings.height = b.height;
    auto board = ArrowCore::GenerateBoardFromSeed(settings, b.seed);
    ASSERT_TRUE(board.level) << board.error;
    if (!scene.game) BuildScene();
    levels->preLoadLevels[level] = std::make_shared<ArrowCore::LevelData>(*board.level);
    scene.game->Init(scene.hearts, nullptr, level, scene.slider);
    ++level;
    Frames(static_cast<int>(board.level->Arrows.size()) + 3);
    ASSERT_FALSE(scene.game->IsGenerating());
    // Taps on random lines' heads, a few frames apart, so that lines slide, collide and return.
    for (int frame = 0; frame < 40; ++frame) {
      std::vector<LineController*> lines = Lines();
      if (lines.empty()) break;
      if (frame % 3 == 0) {
        LineController* line = lines[static_cast<size_t>(random.Range(0, static_cast<int32_t>(lines.size())))];
        if (!line->isClicked) scene.game->TapAutomatically(*line);
      }
      Frames(1);
      lines = Lines();
      for (size_t i = 0; i < lines.size(); i += 1 + lines.size() / 12) {
        for (float r : radii) {
          lines[i]->collisionCheckRadius = r;
          CompareNear(lines[i], random, 6);
          if (HasFatalFailure()) return;
        }
        lines[i]->collisionCheckRadius = 0.5f;
      }
    }
    scene.game->ClearGame();
  }
  // The moves must touch lines often, or the comparison shows little.
  EXPECT_GT(compared, 5000);
  EXPECT_GT(hits, compared / 10);
}

}  // namespace
}  // namespace PlayTest
