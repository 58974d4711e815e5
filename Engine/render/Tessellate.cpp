#include "Engine/render/Tessellate.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSamePoint = 1e-4f;  // pixels: closer points count as one
constexpr float kMiterLimit = 4.0f;  // longest miter, in half widths, before it becomes a bevel

Vector2 Normalize(Vector2 v) {
  float l = v.Length();
  return l > 0 ? v / l : Vector2{};
}
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

int AddVertex(Mesh& m, Vector2 p, Color c) {
  m.vertices.push_back({p, c, {}});
  return static_cast<int>(m.vertices.size()) - 1;
}
void AddTriangle(Mesh& m, int a, int b, int c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}
// Quad from a segment's start pair to its end pair (left and right of the direction of travel).
void AddStrip(Mesh& m, int startLeft, int startRight, int endRight, int endLeft) {
  AddTriangle(m, startLeft, startRight, endRight);
  AddTriangle(m, startLeft, endRight, endLeft);
}
// Triangles from `pivot` to an arc about `center` that starts at vertex `fromIndex` (position
// `from`), turns by `sweep` radians and ends at vertex `toIndex`.
void AddArcFan(Mesh& m, int pivot, Vector2 center, float radius, Vector2 from, float sweep, int fromIndex,
               int toIndex, Color color) {
  int steps = ArcSegments(radius, std::fabs(sweep));
  float a0 = std::atan2(from.y - center.y, from.x - center.x);
  int prev = fromIndex;
  for (int k = 1; k < steps; ++k) {
    float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
    int v = AddVertex(m, center + Vector2{std::cos(a), std::sin(a)} * radius, color);
    AddTriangle(m, pivot, prev, v);
    prev = v;
  }
  AddTriangle(m, pivot, prev, toIndex);
}

}  // namespace

int ArcSegments(float radius, float angle) {
  if (!(radius > 0.25f) || !(angle > 0)) return 1;
  float step = 2.0f * std::acos(1.0f - 0.25f / radius);
  return std::clamp(static_cast<int>(std::ceil(angle / step)), 1, 512);
}

void AppendPolyline(Mesh& mesh, std::span<const Vector2> input, const LineStyle& style) {
  const float hw = style.width * 0.5f;
  if (!(hw > 0) || !std::isfinite(hw)) return;
  auto& p = mesh.scratch;
  p.clear();
  for (Vector2 q : input) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
      p.clear();
      return;
    }
    if (p.empty() || Vector2::Distance(q, p.back()) > kSamePoint) p.push_back(q);
  }
  if (p.empty()) return;
  if (p.size() == 1) {
    if (style.cap == LineCap::Round) {
      AppendCircle(mesh, p[0], hw, style.startColor);
    } else if (style.cap == LineCap::Square) {
      QuadDraw dot = QuadDraw::FromRect({p[0].x - hw, p[0].y - hw, style.width, style.width}, 0, style.startColor);
      AppendQuad(mesh, dot);
    }
    return;
  }

  const size_t n = p.size();
  float total = 0;
  for (size_t i = 0; i + 1 < n; ++i) total += Vector2::Distance(p[i], p[i + 1]);
  auto colorAt = [&](float along) { return Color::Lerp(style.startColor, style.endColor, along / total); };

  // Start of the first segment, with its cap.
  Vector2 d0 = Normalize(p[1] - p[0]);
  Vector2 n0 = Perp(d0);
  Vector2 s = style.cap == LineCap::Square ? p[0] - d0 * hw : p[0];
  int sl = AddVertex(mesh, s + n0 * hw, style.startColor);
  int sr = AddVertex(mesh, s - n0 * hw, style.startColor);
  if (style.cap == LineCap::Round) {
    int pivot = AddVertex(mesh, p[0], style.startColor);
    AddArcFan(mesh, pivot, p[0], hw, p[0] - n0 * hw, -kPi, sr, sl, style.startColor);
  }

  float along = 0;
  for (size_t j = 1; j + 1 < n; ++j) {
    const Vector2 P = p[j];
    const float lenA = Vector2::Distance(p[j - 1], P);
    const float lenB = Vector2::Distance(P, p[j + 1]);
    along += lenA;
    const Color c = colorAt(along);
    const Vector2 da = (P - p[j - 1]) / lenA, db = (p[j + 1] - P) / lenB;
    const Vector2 na = Perp(da), nb = Perp(db);
    const float cr = Cross(da, db);

    if (Vector2::Dot(da, db) > 0 && std::fabs(cr) < 1e-5f) {  // straight on: one shared pair
      Vector2 m = Normalize(na + nb);
      float l = hw / Vector2::Dot(m, na);
      int L = AddVertex(mesh, P + m * l, c), R = AddVertex(mesh, P - m * l, c);
      AddStrip(mesh, sl, sr, R, L);
      sl = L;
      sr = R;
      continue;
    }

    // sIn: which normal side (+1 left, -1 right) is on the inside of the turn.
    const float sIn = cr > 0 ? 1.0f : -1.0f;
    const Vector2 msum = na + nb;
    const float ml = msum.Length();
    const bool reversal = ml < 1e-4f;  // the line turns straight back
    const Vector2 A = P - na * (hw * sIn), B = P - nb * (hw * sIn);  // outer ends of the two segments
    Vector2 m{};
    float miterLen = 0;
    bool innerMiter = false;
    if (!reversal) {
      m = msum / ml;
      float cosHalf = Vector2::Dot(m, na);
      miterLen = hw / cosHalf;
      // The inside corner cuts back into both segments by hw·tan(half turn); each segment shares
      // its length with the corner at its other end, unless it is the first or last.
      float reach = hw * std::sqrt(std::max(0.0f, 1 - cosHalf * cosHalf)) / cosHalf;
      float budgetA = j == 1 ? lenA : lenA * 0.5f;
      float budgetB = j + 2 == n ? lenB : lenB * 0.5f;
      innerMiter = reach <= std::min(budgetA, budgetB);
    }

    int pivot, outerA, outerB;
    if (innerMiter) {
      int inner = AddVertex(mesh, P + m * (miterLen * sIn), c);
      outerA = AddVertex(mesh, A, c);
      outerB = AddVertex(mesh, B, c);
      if (sIn > 0) {
        AddStrip(mesh, sl, sr, outerA, inner);
        sl = inner;
        sr = outerB;
      } else {
        AddStrip(mesh, sl, sr, inner, outerA);
        sl = outerB;
        sr = inner;
      }
      pivot = inner;
    } else {
      // Each segment ends square at the corner point and the outside is filled around it.
      int endL = AddVertex(mesh, P + na * hw, c), endR = AddVertex(mesh, P - na * hw, c);
      AddStrip(mesh, sl, sr, endR, endL);
      int startL = AddVertex(mesh, P + nb * hw, c), startR = AddVertex(mesh, P - nb * hw, c);
      pivot = AddVertex(mesh, P, c);
      outerA = sIn > 0 ? endR : endL;
      outerB = sIn > 0 ? startR : startL;
      sl = startL;
      sr = startR;
    }

    switch (style.join) {
      case LineJoin::Miter:
        if (!reversal && miterLen <= kMiterLimit * hw) {
          int tip = AddVertex(mesh, P - m * (miterLen * sIn), c);
          AddTriangle(mesh, pivot, outerA, tip);
          AddTriangle(mesh, pivot, tip, outerB);
        } else {
          AddTriangle(mesh, pivot, outerA, outerB);
        }
        break;
      case LineJoin::Bevel:
        AddTriangle(mesh, pivot, outerA, outerB);
        break;
      case LineJoin::Round: {
        float sweep;
        if (reversal) {
          sweep = Cross(A - P, da) > 0 ? kPi : -kPi;  // round the far end, ahead of the travel
        } else {
          Vector2 a = A - P, b = B - P;
          sweep = std::atan2(Cross(a, b), Vector2::Dot(a, b));
        }
        AddArcFan(mesh, pivot, P, hw, A, sweep, outerA, outerB, c);
        break;
      }
    }
  }

  // End of the last segment, with its cap.
  const Vector2 q = p[n - 1];
  Vector2 d = Normalize(q - p[n - 2]);
  Vector2 nn = Perp(d);
  Vector2 e = style.cap == LineCap::Square ? q + d * hw : q;
  int el = AddVertex(mesh, e + nn * hw, style.endColor);
  int er = AddVertex(mesh, e - nn * hw, style.endColor);
  AddStrip(mesh, sl, sr, er, el);
  if (style.cap == LineCap::Round) {
    int pivot = AddVertex(mesh, q, style.endColor);
    AddArcFan(mesh, pivot, q, hw, q + nn * hw, -kPi, el, er, style.endColor);
  }
}

void AppendCircle(Mesh& mesh, Vector2 center, float radius, Color color) {
  if (!(radius > 0) || !std::isfinite(radius)) return;
  int steps = std::max(8, ArcSegments(radius, 2 * kPi));
  int c = AddVertex(mesh, center, color);
  int first = static_cast<int>(mesh.vertices.size());
  for (int k = 0; k < steps; ++k) {
    float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(steps);
    AddVertex(mesh, center + Vector2{std::cos(a), std::sin(a)} * radius, color);
  }
  for (int k = 0; k < steps; ++k) AddTriangle(mesh, c, first + k, first + (k + 1) % steps);
}

void AppendRoundedRect(Mesh& mesh, Rect rect, float radius, Color color) {
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  float r = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  if (r < 0.01f) {
    AppendQuad(mesh, QuadDraw::FromRect(rect, 0, color));
    return;
  }
  int c = AddVertex(mesh, {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}, color);
  int first = static_cast<int>(mesh.vertices.size());
  // Corner centres clockwise on screen from the top right; each corner turns a quarter (y down,
  // so angle -90° points up).
  const Vector2 centers[4] = {{rect.x + rect.width - r, rect.y + r},
                              {rect.x + rect.width - r, rect.y + rect.height - r},
                              {rect.x + r, rect.y + rect.height - r},
                              {rect.x + r, rect.y + r}};
  int steps = ArcSegments(r, kPi / 2);
  for (int corner = 0; corner < 4; ++corner) {
    float a0 = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
    for (int k = 0; k <= steps; ++k) {
      float a = a0 + (kPi / 2) * static_cast<float>(k) / static_cast<float>(steps);
      AddVertex(mesh, centers[corner] + Vector2{std::cos(a), std::sin(a)} * r, color);
    }
  }
  int count = static_cast<int>(mesh.vertices.size()) - first;
  for (int k = 0; k < count; ++k) AddTriangle(mesh, c, first + k, first + (k + 1) % count);
}

void AppendQuad(Mesh& mesh, const QuadDraw& quad) {
  int first = static_cast<int>(mesh.vertices.size());
  const Rect& uv = quad.uv;
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  for (int i = 0; i < 4; ++i) mesh.vertices.push_back({quad.corners[i], quad.color, uvs[i]});
  AddTriangle(mesh, first, first + 1, first + 2);
  AddTriangle(mesh, first, first + 2, first + 3);
}

}  // namespace Engine
