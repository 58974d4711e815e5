/*
 * Draw calls are stored as bytes in _frame, and Present compares them with _shown, the bytes of
 * the frame presented last. When they differ, DrawOnInner decodes the bytes through Reader and
 * repeats the calls on the inner renderer. A Put sequence and its case in DrawOnInner must agree
 * in field order and type, since the bytes carry no names or types. BeginFrame has to open each
 * frame, because it empties the store. Texture calls are not stored: they go to the inner renderer
 * at once, ahead of the replayed draws.
 */
#include "Engine/render/RepaintFilter.h"

#include <cstring>

namespace Engine {
namespace {

// Reads back what Put wrote, in the same order.
class Reader {
public:
  // Keeps a reference, so the bytes must outlive the reader and stay unchanged while it runs.
  explicit Reader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
  bool AtEnd() const { return _at >= _bytes.size(); }
  // Copies the next sizeof(T) bytes and steps past them. It uses memcpy because values lie
  // unaligned: a float after a one-byte Op starts at offset 1. The end is not tested here, so T
  // must be the type that was written at this place.
  template <class T>
  T Value() {
    T value;
    std::memcpy(&value, _bytes.data() + _at, sizeof value);
    _at += sizeof value;
    return value;
  }
  Color ReadColor() {
    Color c;
    c.r = Value<float>();
    c.g = Value<float>();
    c.b = Value<float>();
    c.a = Value<float>();
    return c;
  }
  Vector2 ReadVector() {
    Vector2 v;
    v.x = Value<float>();
    v.y = Value<float>();
    return v;
  }
  Rect ReadRect() {
    Rect r;
    r.x = Value<float>();
    r.y = Value<float>();
    r.width = Value<float>();
    r.height = Value<float>();
    return r;
  }

private:
  const std::vector<uint8_t>& _bytes;
  size_t _at = 0;
};

}  // namespace

// Callers pass single fields rather than whole structs, so that no padding, whose bytes may differ
// between equal values, enters the comparison.
void RepaintFilter::Put(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  _frame.insert(_frame.end(), p, p + size);
}
void RepaintFilter::PutColor(Color c) {
  PutValue(c.r);
  PutValue(c.g);
  PutValue(c.b);
  PutValue(c.a);
}
void RepaintFilter::PutVector(Vector2 v) {
  PutValue(v.x);
  PutValue(v.y);
}
void RepaintFilter::PutRect(Rect r) {
  PutValue(r.x);
  PutValue(r.y);
  PutValue(r.width);
  PutValue(r.height);
}

// Leaves _texturesChanged and _repaint alone, so a texture made between two frames still forces
// the next Present to draw.
void RepaintFilter::BeginFrame(Color clear) {
  _clear = clear;
  _frame.clear();
  _drawnOnInner = false;
}

void RepaintFilter::DrawPolyline(std::span<const Vector2> points, const LineStyle& style) {
  PutValue(Op::Polyline);
  // The count goes first because nothing marks the end of the points. Two points make a record of
  // 1 + 4 + 16 + 4 + 32 + 2 = 59 bytes.
  PutValue(static_cast<uint32_t>(points.size()));
  for (Vector2 p : points) PutVector(p);
  PutValue(style.width);
  PutColor(style.startColor);
  PutColor(style.endColor);
  PutValue(static_cast<uint8_t>(style.join));
  PutValue(static_cast<uint8_t>(style.cap));
}

void RepaintFilter::DrawQuad(const QuadDraw& quad) {
  PutValue(Op::Quad);
  for (Vector2 c : quad.corners) PutVector(c);
  PutRect(quad.uv);
  PutColor(quad.color);
  PutValue(quad.texture);
}

void RepaintFilter::DrawCircle(Vector2 center, float radius, Color color) {
  PutValue(Op::Circle);
  PutVector(center);
  PutValue(radius);
  PutColor(color);
}

void RepaintFilter::DrawRoundedRect(Rect rect, float radius, Color color) {
  PutValue(Op::RoundedRect);
  PutRect(rect);
  PutValue(radius);
  PutColor(color);
}

void RepaintFilter::DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, TextureHandle texture) {
  PutValue(Op::Triangles);
  PutValue(static_cast<uint32_t>(vertices.size()));
  for (const MeshVertex& v : vertices) {
    PutVector(v.position);
    PutColor(v.color);
    PutVector(v.uv);
  }
  PutValue(static_cast<uint32_t>(indices.size()));
  for (int i : indices) PutValue(static_cast<int32_t>(i));
  PutValue(texture);
}

void RepaintFilter::SetClipRect(std::optional<Rect> rect) {
  PutValue(Op::Clip);
  // The flag byte tells the reader whether four floats follow; without a rectangle the record is 2
  // bytes long.
  PutValue(static_cast<uint8_t>(rect ? 1 : 0));
  if (rect) PutRect(*rect);
}

void RepaintFilter::SetDrawTag(const DrawTag& tag) {
  PutValue(Op::Tag);
  PutValue(static_cast<int32_t>(tag.sortingLayer));
  PutValue(static_cast<int32_t>(tag.sortingOrder));
  PutValue(static_cast<uint64_t>(tag.objectId));
  PutValue(static_cast<uint8_t>(tag.overlay ? 1 : 0));
}

TextureHandle RepaintFilter::CreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  _texturesChanged = true;
  return _inner.CreateTexture(width, height, rgba, filter);
}

bool RepaintFilter::UpdateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) {
  // New pixels can sit behind an unchanged handle, which leaves the stored bytes equal, so this
  // flag has to force the drawing.
  _texturesChanged = true;
  return _inner.UpdateTexture(texture, width, height, rgba);
}

void RepaintFilter::DestroyTexture(TextureHandle texture) {
  _texturesChanged = true;
  _inner.DestroyTexture(texture);
}

void RepaintFilter::DrawOnInner() {
  _inner.BeginFrame(_clear);
  Reader in(_frame);
  // Shared by all records to save allocations; each resize sets the exact count and the loops
  // overwrite every element.
  std::vector<Vector2> points;
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  while (!in.AtEnd()) {
    switch (in.Value<Op>()) {
      case Op::Polyline: {
        points.resize(in.Value<uint32_t>());
        for (Vector2& p : points) p = in.ReadVector();
        LineStyle style;
        style.width = in.Value<float>();
        style.startColor = in.ReadColor();
        style.endColor = in.ReadColor();
        style.join = static_cast<LineJoin>(in.Value<uint8_t>());
        style.cap = static_cast<LineCap>(in.Value<uint8_t>());
        _inner.DrawPolyline(points, style);
        break;
      }
      case Op::Quad: {
        QuadDraw quad;
        for (Vector2& c : quad.corners) c = in.ReadVector();
        quad.uv = in.ReadRect();
        quad.color = in.ReadColor();
        quad.texture = in.Value<TextureHandle>();
        _inner.DrawQuad(quad);
        break;
      }
      case Op::Circle: {
        // Read into locals first: C++ does not fix the order in which arguments are evaluated, so
        // the call below may hold only one read.
        Vector2 center = in.ReadVector();
        float radius = in.Value<float>();
        _inner.DrawCircle(center, radius, in.ReadColor());
        break;
      }
      case Op::RoundedRect: {
        Rect rect = in.ReadRect();
        float radius = in.Value<float>();
        _inner.DrawRoundedRect(rect, radius, in.ReadColor());
        break;
      }
      case Op::Triangles: {
        vertices.resize(in.Value<uint32_t>());
        for (MeshVertex& v : vertices) {
          v.position = in.ReadVector();
          v.color = in.ReadColor();
          v.uv = in.ReadVector();
        }
        indices.resize(in.Value<uint32_t>());
        for (int& i : indices) i = in.Value<int32_t>();
        _inner.DrawTriangles(vertices, indices, in.Value<TextureHandle>());
        break;
      }
      case Op::Clip: {
        if (in.Value<uint8_t>())
          _inner.SetClipRect(in.ReadRect());
        else
          _inner.SetClipRect(std::nullopt);
        break;
      }
      case Op::Tag: {
        DrawTag tag;
        tag.sortingLayer = in.Value<int32_t>();
        tag.sortingOrder = in.Value<int32_t>();
        tag.objectId = in.Value<uint64_t>();
        tag.overlay = in.Value<uint8_t>() != 0;
        _inner.SetDrawTag(tag);
        break;
      }
    }
  }
  _drawnOnInner = true;
}

bool RepaintFilter::ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) {
  // A second read in the same frame finds the flag set and does not replay again.
  if (!_drawnOnInner) DrawOnInner();
  return _inner.ReadPixels(rgba, size);
}

void RepaintFilter::Present() {
  const PixelSize outputSize = _inner.OutputSize();
  // A frame already replayed for ReadPixels is presented even when its bytes match, because its
  // drawing is by then on the inner renderer.
  const bool unchanged = _hasShown && !_repaint && !_texturesChanged && !_drawnOnInner && outputSize.width == _shownSize.width &&
                         outputSize.height == _shownSize.height && _clear == _shownClear && _frame == _shown;
  if (unchanged) {
    ++_skipped;
    return;
  }
  if (!_drawnOnInner) DrawOnInner();
  _inner.Present();
  ++_presented;
  // The swap keeps the memory of both buffers in use without a copy; _frame then holds older bytes
  // until BeginFrame clears it.
  _shown.swap(_frame);
  _shownClear = _clear;
  _shownSize = outputSize;
  _hasShown = true;
  _repaint = false;
  _texturesChanged = false;
  _drawnOnInner = false;
}

}  // namespace Engine
