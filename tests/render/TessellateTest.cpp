// Shape geometry: the triangles must cover exactly the shape (no gaps, no doubled areas), so the
// sum of triangle areas is compared with the area the shape should have.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/render/Tessellate.h"

using namespace Engine;

namespace {

constexpr float kPi = 3.14159265358979f;

double TriangleAreaSum(const Mesh& mesh) {
  double sum = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
            c = mesh.vertices[mesh.indices[i + 2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
  }
  return sum;
}

bool AllFinite(const Mesh& mesh) {
  for (auto& v : mesh.vertices)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
  for (int i : mesh.indices)
    if (i < 0 || static_cast<size_t>(i) >= mesh.vertices.size()) return false;
  return true;
}

struct LineCase {
  const char* name;
  std::vector<Vector2> points;
  LineJoin join;
  LineCap cap;
  double area;
  double tolerance;  // curves are polygons within a quarter pixel: they lose up to 0.25 × arc length
};

// Width 20 (half width 10) throughout.
const double kHw = 10;
const std::vector<Vector2> kEll = {{0, 0}, {100, 0}, {100, 100}};       // one right-angle turn
const std::vector<Vector2> kYou = {{0, 0}, {100, 0}, {100, 30}, {0, 30}};  // two turns sharing a segment

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PolylineArea : public ::testing::TestWithParam<LineCase> {};

TEST_P(PolylineArea, TrianglesCoverTheLineOnce) {
  const LineCase& c = GetParam();
  Mesh mesh;
  AppendPolyline(mesh, c.points, {20, Color::White(), Color::White(), c.join, c.cap});
  ASSERT_TRUE(AllFinite(mesh));
  EXPECT_NEAR(TriangleAreaSum(mesh), c.area, c.tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Joins, PolylineArea,
    ::testing::Values(
        LineCase{"straight", {{0, 0}, {100, 0}}, LineJoin::Miter, LineCap::Butt, 2000, 1e-2},
        LineCase{"straight through a middle point", {{0, 0}, {40, 0}, {100, 0}}, LineJoin::Round, LineCap::Butt, 2000, 1e-2},
        LineCase{"repeated points are one", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, LineJoin::Miter, LineCap::Butt, 2000, 1e-2},
        // An L of two 100 px arms is w × 200 with a sharp corner; a bevel cuts a triangle of hw²/2
        // off the outside, a round corner swaps the outer hw × hw square for a quarter disc.
        LineCase{"miter corner", kEll, LineJoin::Miter, LineCap::Butt, 4000, 1e-2},
        LineCase{"bevel corner", kEll, LineJoin::Bevel, LineCap::Butt, 4000 - kHw * kHw / 2, 1e-2},
        LineCase{"round corner", kEll, LineJoin::Round, LineCap::Butt, 4000 - kHw * kHw + kPi * kHw * kHw / 4,
                 0.25 * kPi * kHw / 2},
        LineCase{"square caps", kEll, LineJoin::Miter, LineCap::Square, 4000 + 2 * kHw * 20, 1e-2},
        LineCase{"round caps", kEll, LineJoin::Miter, LineCap::Round, 4000 + kPi * kHw * kHw, 0.25 * 2 * kPi * kHw},
        LineCase{"two turns on a 30 px segment", kYou, LineJoin::Miter, LineCap::Butt, 20 * 230, 1e-2},
        LineCase{"turn to the other side", {{0, 0}, {100, 0}, {100, -100}}, LineJoin::Miter, LineCap::Butt, 4000, 1e-2},
        LineCase{"45 degree turn", {{0, 0}, {100, 0}, {200, 100}}, LineJoin::Miter, LineCap::Butt,
                 // A miter cuts both arms along the bisector through the corner: still w × length.
                 20 * (100 + 100 * std::sqrt(2.0)), 1e-2}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Polyline, ColourRunsFromStartToEndByDistance) {
  Mesh mesh;
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  AppendPolyline(mesh, kEll, {20, red, blue, LineJoin::Miter, LineCap::Butt});
  int seenStart = 0, seenCorner = 0, seenEnd = 0;
  for (auto& v : mesh.vertices) {
    if (v.position.x <= 1e-3f) {  // the start edge
      EXPECT_EQ(v.color, red);
      ++seenStart;
    } else if (v.position.y >= 100 - 1e-3f) {  // the end edge
      EXPECT_EQ(v.color, blue);
      ++seenEnd;
    } else {  // the corner, halfway along
      EXPECT_NEAR(v.color.r, 0.5f, 1e-5f);
      EXPECT_NEAR(v.color.b, 0.5f, 1e-5f);
      ++seenCorner;
    }
  }
  EXPECT_EQ(seenStart, 2);
  EXPECT_EQ(seenEnd, 2);
  EXPECT_GE(seenCorner, 3);
}

TEST(Polyline, MiterCornerReachesTheOuterCorner) {
  Mesh mesh;
  AppendPolyline(mesh, kEll, {20, Color::White(), Color::White(), LineJoin::Miter, LineCap::Butt});
  bool outer = false, inner = false;
  for (auto& v : mesh.vertices) {
    outer |= Vector2::Distance(v.position, {110, -10}) < 1e-3f;
    inner |= Vector2::Distance(v.position, {90, 10}) < 1e-3f;
  }
  EXPECT_TRUE(outer);
  EXPECT_TRUE(inner);
}

struct OddLine {
  const char* name;
  std::vector<Vector2> points;
  float width;
  LineCap cap;
  double area;  // -1: only needs to be finite, not empty and inside the bounds below
  double tolerance = 1e-3;
};

TEST(Polyline, OddInputsStayFiniteAndInBounds) {
  const float nan = std::nanf("");
  const std::vector<OddLine> cases = {
      {"no points", {}, 20, LineCap::Round, 0},
      {"zero width", kEll, 0, LineCap::Butt, 0},
      {"negative width", kEll, -3, LineCap::Butt, 0},
      {"not a number", {{0, 0}, {nan, 5}, {100, 0}}, 20, LineCap::Butt, 0},
      {"one point, butt", {{5, 5}}, 20, LineCap::Butt, 0},
      {"one point, square", {{5, 5}}, 20, LineCap::Square, 400},
      {"one point, round", {{5, 5}}, 20, LineCap::Round, kPi * 100, 0.25 * 2 * kPi * 10},
      {"turns straight back", {{0, 0}, {100, 0}, {50, 0}}, 20, LineCap::Butt, -1},
      {"segments shorter than the width", {{0, 0}, {100, 0}, {100, 4}, {0, 4}}, 20, LineCap::Butt, -1},
  };
  for (const auto& c : cases) {
    Mesh mesh;
    AppendPolyline(mesh, c.points, {c.width, Color::White(), Color::White(), LineJoin::Round, c.cap});
    ASSERT_TRUE(AllFinite(mesh)) << c.name;
    if (c.area >= 0) {
      EXPECT_NEAR(TriangleAreaSum(mesh), c.area, c.tolerance) << c.name;
    } else {
      EXPECT_GT(TriangleAreaSum(mesh), 0) << c.name;
    }
    for (auto& v : mesh.vertices) {
      EXPECT_GE(v.position.x, -10.01f) << c.name;
      EXPECT_LE(v.position.x, 110.01f) << c.name;
      EXPECT_GE(v.position.y, -10.01f) << c.name;
      EXPECT_LE(v.position.y, 20.01f) << c.name;
    }
  }
}

TEST(Shapes, AreasMatchTheirFormulas) {
  struct ShapeCase {
    const char* name;
    void (*build)(Mesh&);
    double area;
    double tolerance;
  };
  const std::vector<ShapeCase> cases = {
      {"circle r50", [](Mesh& m) { AppendCircle(m, {0, 0}, 50, Color::White()); }, kPi * 2500, 0.25 * 2 * kPi * 50},
      {"circle r0", [](Mesh& m) { AppendCircle(m, {0, 0}, 0, Color::White()); }, 0, 0},
      {"rounded rect", [](Mesh& m) { AppendRoundedRect(m, {0, 0, 200, 100}, 20, Color::White()); },
       20000 - (4 - kPi) * 400, 0.25 * 2 * kPi * 20},
      {"radius clamped to half the short side",
       [](Mesh& m) { AppendRoundedRect(m, {0, 0, 200, 100}, 500, Color::White()); }, 20000 - (4 - kPi) * 2500, 0.25 * 2 * kPi * 50},
      {"radius 0 is a rectangle", [](Mesh& m) { AppendRoundedRect(m, {10, 10, 30, 20}, 0, Color::White()); }, 600, 1e-3},
      {"empty rect", [](Mesh& m) { AppendRoundedRect(m, {0, 0, 0, 10}, 2, Color::White()); }, 0, 0},
  };
  for (const auto& c : cases) {
    Mesh mesh;
    c.build(mesh);
    ASSERT_TRUE(AllFinite(mesh)) << c.name;
    EXPECT_NEAR(TriangleAreaSum(mesh), c.area, c.tolerance) << c.name;
  }
}

TEST(Shapes, ArcsStayWithinAQuarterPixel) {
  for (float radius : {1.0f, 10.0f, 100.0f, 1000.0f, 3000.0f}) {
    int steps = ArcSegments(radius, 2 * kPi);
    float sagitta = radius * (1 - std::cos(kPi / static_cast<float>(steps)));
    EXPECT_LE(sagitta, 0.2501f) << radius;
  }
}

TEST(Quads, FromRectTurnsCounterClockwiseOnScreen) {
  QuadDraw upright = QuadDraw::FromRect({0, 0, 20, 10});
  EXPECT_EQ(upright.corners[0], (Vector2{0, 0}));
  EXPECT_EQ(upright.corners[2], (Vector2{20, 10}));

  // A quarter turn to the left: the top left corner comes down to the bottom left.
  QuadDraw turned = QuadDraw::FromRect({0, 0, 20, 10}, 90);
  const Vector2 expected[4] = {{5, 15}, {5, -5}, {15, -5}, {15, 15}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(turned.corners[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(turned.corners[i].y, expected[i].y, 1e-4f) << i;
  }

  Mesh mesh;
  AppendQuad(mesh, turned);
  EXPECT_NEAR(TriangleAreaSum(mesh), 200, 1e-3);
}

}  // namespace
