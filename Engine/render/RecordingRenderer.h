#pragma once
// A renderer without pixels that writes down every call, for tests that check what a frame drew
// and in which order. BeginFrame starts a new list; textures keep their pixels so a test can look
// at what was uploaded.
#include <map>
#include <optional>
#include <vector>

#include "Engine/render/IRenderer.h"

namespace Engine {

enum class DrawKind { Polyline, Quad, Circle, RoundedRect, Triangles };

struct DrawRecord {
  DrawKind kind = DrawKind::Quad;
  DrawTag tag;                  // what the draw belonged to (sorting layer and order, object)
  std::vector<Vector2> points;  // polyline points, quad corners, circle centre, rect corners, mesh positions
  Color color;                  // quad/shape colour; a polyline's start colour
  Color endColor;               // a polyline's end colour
  float width = 0;              // polyline width; circle and corner radius
  LineJoin join = LineJoin::Round;
  LineCap cap = LineCap::Butt;
  Rect rect;                    // rounded rect; quad uv
  TextureHandle texture = kNoTexture;
  std::optional<Rect> clip;     // clipping in force
  size_t indexCount = 0;        // triangle meshes
};

struct RecordedTexture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  TextureFilter filter = TextureFilter::Bilinear;
  int updates = 0;
};

class RecordingRenderer final : public IRenderer {
public:
  explicit RecordingRenderer(PixelSize size = {1080, 1920}) : _size(size) {}

  PixelSize OutputSize() const override { return _size; }
  void SetOutputSize(PixelSize size) { _size = size; }

  void BeginFrame(Color clear) override;
  void Present() override { ++_presented; }
  void DrawPolyline(std::span<const Vector2> points, const LineStyle& style) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawCircle(Vector2 center, float radius, Color color) override;
  void DrawRoundedRect(Rect rect, float radius, Color color) override;
  void DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, TextureHandle texture) override;
  void SetClipRect(std::optional<Rect> rect) override { _clip = rect; }
  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba,
                              TextureFilter filter = TextureFilter::Bilinear) override;
  bool UpdateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override { _textures.erase(texture); }
  bool ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) override { return false; }
  void SetDrawTag(const DrawTag& tag) override { _tag = tag; }

  // ---- what was recorded
  const std::vector<DrawRecord>& draws() const { return _draws; }
  Color clearColor() const { return _clear; }
  int framesBegun() const { return _begun; }
  int framesPresented() const { return _presented; }
  const std::map<TextureHandle, RecordedTexture>& textures() const { return _textures; }
  const RecordedTexture* FindTexture(TextureHandle handle) const;

private:
  DrawRecord& Add(DrawKind kind);

  PixelSize _size;
  std::vector<DrawRecord> _draws;
  Color _clear = Color::Black();
  int _begun = 0;
  int _presented = 0;
  DrawTag _tag;
  std::optional<Rect> _clip;
  std::map<TextureHandle, RecordedTexture> _textures;
  TextureHandle _nextTexture = 1;
};

}  // namespace Engine
