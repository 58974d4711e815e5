#pragma once
// The drawing interface. The frame's world and interface code draw through it; the SDL backend
// puts pixels on a window (or in memory), the recording backend keeps a list of the calls for
// tests. All coordinates are screen pixels of the output (origin top left, y down).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Engine/render/RenderTypes.h"

namespace Engine {

class IRenderer {
public:
  virtual ~IRenderer() = default;

  // Size of the drawing surface in pixels (on HiDPI screens larger than the window in points).
  virtual PixelSize OutputSize() const = 0;

  // Starts a frame: the whole surface becomes `clear`, clipping is switched off.
  virtual void BeginFrame(Color clear) = 0;
  // Shows the frame. Read pixels back before this, not after.
  virtual void Present() = 0;

  // ---- shapes
  // A thick line through `points`; fewer than two distinct points draw nothing (a round or
  // square cap on a single point draws a dot).
  virtual void DrawPolyline(std::span<const Vector2> points, const LineStyle& style) = 0;
  virtual void DrawQuad(const QuadDraw& quad) = 0;
  virtual void DrawCircle(Vector2 center, float radius, Color color) = 0;
  // A filled rectangle with corners rounded by `radius` (clamped to half the shorter side).
  virtual void DrawRoundedRect(Rect rect, float radius, Color color) = 0;
  // Any triangle mesh; `indices` take three at a time.
  virtual void DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices,
                             TextureHandle texture) = 0;
  // Limits drawing to a screen rectangle until the next call; nothing switches it off.
  virtual void SetClipRect(std::optional<Rect> rect) = 0;

  // ---- textures from RGBA pixels (4 bytes a pixel, rows top to bottom)
  // kNoTexture when the size is not positive or the renderer cannot make it.
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* rgba,
                                      TextureFilter filter = TextureFilter::Bilinear) = 0;
  // Replaces the pixels (and the size, when it changed); false for an unknown handle.
  virtual bool UpdateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;

  // The frame drawn so far as RGBA rows top to bottom; false when this renderer has no pixels.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) = 0;

  // Labels the draws that follow (see DrawTag). Default: ignored.
  virtual void SetDrawTag(const DrawTag& tag) {}
};

}  // namespace Engine
