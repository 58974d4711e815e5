#pragma once
// Turns shapes into triangles. The SDL backend draws everything as triangle meshes; the shapes
// are built here, apart from SDL, so their geometry can be checked directly.
#include <span>
#include <vector>

#include "Engine/render/RenderTypes.h"

namespace Engine {

// Triangles to draw, plus working space reused from call to call so steady drawing does not
// allocate. Clear() keeps the capacity.
struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  std::vector<Vector2> scratch;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends a thick polyline. Corners are filled without overlapping the straight parts, so a
// half-transparent line has no darker spots at its turns (very short segments next to a sharp
// turn fall back to overlapping pieces). Consecutive repeated points are skipped; points that are
// not finite make the whole line draw nothing.
void AppendPolyline(Mesh& mesh, std::span<const Vector2> points, const LineStyle& style);
void AppendCircle(Mesh& mesh, Vector2 center, float radius, Color color);
void AppendRoundedRect(Mesh& mesh, Rect rect, float radius, Color color);
void AppendQuad(Mesh& mesh, const QuadDraw& quad);

// How many straight pieces approximate an arc of `angle` radians at `radius` pixels so that it
// strays less than a quarter pixel from the true curve.
int ArcSegments(float radius, float angle);

}  // namespace Engine
