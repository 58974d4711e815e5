/*
 * Turns each draw call into a DrawRecord instead of pixels. Clip and tag are state: they are set
 * beforehand and Add() stamps the current values on every new record, after which the draw method
 * fills in its own fields. Textures live in a separate map that outlasts frames.
 */
#include "Engine/render/RecordingRenderer.h"

namespace Engine {

void RecordingRenderer::BeginFrame(Color clear) {
  _draws.clear();
  _clear = clear;
  // Clip and tag start afresh, so nothing set in the previous frame shows up in this one's
  // records.
  _clip.reset();
  _tag = {};
  ++_begun;
}

// The returned reference holds only until the next Add, which may move the list.
DrawRecord& RecordingRenderer::Add(DrawKind kind) {
  DrawRecord& r = _draws.emplace_back();
  r.kind = kind;
  r.tag = _tag;
  r.clip = _clip;
  return r;
}

void RecordingRenderer::DrawPolyline(std::span<const Vector2> points, const LineStyle& style) {
  DrawRecord& r = Add(DrawKind::Polyline);
  r.points.assign(points.begin(), points.end());
  r.color = style.startColor;
  r.endColor = style.endColor;
  r.width = style.width;
  r.join = style.join;
  r.cap = style.cap;
}

void RecordingRenderer::DrawQuad(const QuadDraw& quad) {
  DrawRecord& r = Add(DrawKind::Quad);
  r.points.assign(quad.corners.begin(), quad.corners.end());
  r.color = quad.color;
  r.rect = quad.uv;
  r.texture = quad.texture;
}

void RecordingRenderer::DrawCircle(Vector2 center, float radius, Color color) {
  DrawRecord& r = Add(DrawKind::Circle);
  r.points = {center};
  r.width = radius;
  r.color = color;
}

void RecordingRenderer::DrawRoundedRect(Rect rect, float radius, Color color) {
  DrawRecord& r = Add(DrawKind::RoundedRect);
  r.rect = rect;
  // Two opposite corners: x 10, y 20, width 30, height 40 gives (10, 20) and (40, 60).
  r.points = {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
  r.width = radius;
  r.color = color;
}

void RecordingRenderer::DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices,
                                      TextureHandle texture) {
  DrawRecord& r = Add(DrawKind::Triangles);
  for (auto& v : vertices) r.points.push_back(v.position);
  // Only the first vertex's colour is kept to stand for the mesh.
  if (!vertices.empty()) r.color = vertices.front().color;
  r.indexCount = indices.size();
  r.texture = texture;
}

TextureHandle RecordingRenderer::CreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  if (width <= 0 || height <= 0 || !rgba) return kNoTexture;
  // Copies four bytes a pixel, so 2 x 3 takes 24 bytes; widening before the multiplication avoids
  // int overflow.
  RecordedTexture t{width, height, {rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4}, filter, 0};
  TextureHandle handle = _nextTexture++;
  _textures.emplace(handle, std::move(t));
  return handle;
}

bool RecordingRenderer::UpdateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) {
  auto it = _textures.find(texture);
  // A refused update leaves the stored pixels and the update count as they were.
  if (it == _textures.end() || width <= 0 || height <= 0 || !rgba) return false;
  it->second.width = width;
  it->second.height = height;
  it->second.rgba.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  ++it->second.updates;
  return true;
}

// The pointer stays good while other textures come and go, until this one is destroyed.
const RecordedTexture* RecordingRenderer::FindTexture(TextureHandle handle) const {
  auto it = _textures.find(handle);
  return it == _textures.end() ? nullptr : &it->second;
}

}  // namespace Engine
