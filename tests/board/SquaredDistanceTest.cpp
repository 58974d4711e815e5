// Contacts by squared distances answer exactly as the distances themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ArrowCore/LineGeometry.h"
#include "Engine/core/Random.h"

namespace {

namespace G = ArrowCore::LineGeometry;
using Engine::Vector2;

TEST(SquaredDistanceTest, TheLimitSplitsSquaresExactlyWhereTheRootReachesTheRadius) {
  // The last two radii strain the float range: 1e-20 squared is about 1e-40, a subnormal, and 3e19
  // squared is 9e38, above the largest float, so the limit there can only be infinity.
  for (float r : {0.5f, 0.3f, 0.1f, 1.0f, 2.5f, 0.7071068f, 1e-20f, 3e19f}) {
    const float limit = G::SquaredLimit(r);
    // Together the two checks make the limit the smallest float whose root reaches r.
    EXPECT_GE(std::sqrt(limit), r) << r;
    EXPECT_LT(std::sqrt(std::nextafter(limit, 0.0f)), r) << r;
    // And around it, every float either side.
    float s = limit;
    // Steps 200 floats below the limit, so that the next loop crosses it from below.
    for (int k = 0; k < 200; ++k) s = std::nextafter(s, 0.0f);
    for (int k = 0; k < 400; ++k, s = std::nextafter(s, std::numeric_limits<float>::infinity()))
      ASSERT_EQ(std::sqrt(s) < r, s < limit) << r << " " << s;
  }
  // No squared distance is below 0, so with this limit a strict comparison finds no contact.
  EXPECT_EQ(G::SquaredLimit(0), 0);
  EXPECT_EQ(G::SquaredLimit(-1), 0);
  EXPECT_EQ(G::SquaredLimit(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(SquaredDistanceTest, MoveContactsMatchTheDistanceRule) {
  // The fixed seed gives the same cases on every run.
  Engine::RandomSource random(5);
  int touching = 0, total = 0, onTheEdge = 0;
  // With r = 0 no distance is below r, so a contact can come from the intersection test alone.
  for (float r : {0.5f, 0.25f, 1.0f, 0.0f}) {
    const float limit = G::SquaredLimit(r);
    for (int n = 0; n < 40000; ++n) {
      // Grid points and frame-long moves make distances of exactly or nearly r common.
      auto grid = [&] { return Vector2{0.5f * static_cast<float>(random.Range(-3, 4)), 0.5f * static_cast<float>(random.Range(-3, 4))}; };
      Vector2 a1 = grid(), b1 = grid(), b2 = b1 + Vector2{static_cast<float>(random.Range(-1, 2)), static_cast<float>(random.Range(-1, 2))};
      Vector2 a2 = a1 + Vector2{0, 0.5f + 1e-7f * static_cast<float>(random.Range(-3, 4))};
      if (n % 3 == 0) a2 = a1 + Vector2{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
      // Moves the start after the end was derived from it, which tilts the move slightly.
      if (n % 7 == 0) a1 = a1 + Vector2{random.Range(-0.01f, 0.01f), 0};
      const bool byDistance = G::LineSegmentsIntersect(a1, a2, b1, b2) || G::SegmentToSegmentDistance(a1, a2, b1, b2) < r;
      ASSERT_EQ(G::MoveTouchesSegment(a1, a2, b1, b2, limit), byDistance)
          << r << ": (" << a1.x << "," << a1.y << ")-(" << a2.x << "," << a2.y << ") (" << b1.x << "," << b1.y << ")-(" << b2.x << "," << b2.y << ")";
      touching += byDistance ? 1 : 0;
      onTheEdge += std::fabs(G::SegmentToSegmentDistance(a1, a2, b1, b2) - r) < 1e-6f ? 1 : 0;
      ++total;
    }
  }
  // These bounds check the sample itself: of 160000 cases, contacts must lie between 16000 and
  // 144000, so agreement can't come from one constant answer.
  EXPECT_GT(touching, total / 10);
  EXPECT_LT(touching, total * 9 / 10);
  EXPECT_GT(onTheEdge, total / 100);  // the cases where a rounding difference would show
}

}  // namespace
