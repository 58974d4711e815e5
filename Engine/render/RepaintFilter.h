#pragma once
// A renderer in front of another that shows a frame only when it differs from the frame shown
// last. Every draw of a frame is written down (in a compact byte form) between BeginFrame and
// Present; at Present the list is compared with the last frame's list, and only when they differ,
// when a texture was made, changed or dropped since, when the output size changed or when a
// repaint was asked for (the window's contents were lost) is the list drawn on the real renderer
// and presented. A still board therefore costs the frame's logic and the writing down, not the
// drawing and the present.
//
// Whatever changes what is seen changes the list — a moving line, a tween, a caret, a new text —
// so nothing has to mark a frame as changed. Drawing that goes to the real renderer around this
// filter (an immediate-mode panel drawing on the device itself) is not seen: use the filter only
// where everything is drawn through it.
#include <cstdint>
#include <vector>

#include "Engine/render/IRenderer.h"

namespace Engine {

class RepaintFilter final : public IRenderer {
public:
  explicit RepaintFilter(IRenderer& inner) : _inner(inner) {}

  PixelSize OutputSize() const override { return _inner.OutputSize(); }
  void BeginFrame(Color clear) override;
  void Present() override;

  void DrawPolyline(std::span<const Vector2> points, const LineStyle& style) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawCircle(Vector2 center, float radius, Color color) override;
  void DrawRoundedRect(Rect rect, float radius, Color color) override;
  void DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, TextureHandle texture) override;
  void SetClipRect(std::optional<Rect> rect) override;
  void SetDrawTag(const DrawTag& tag) override;

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter = TextureFilter::Bilinear) override;
  bool UpdateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  // Draws the frame written down so far on the real renderer and reads it back; the Present that
  // follows then shows it.
  bool ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) override;

  // The next frame is drawn and presented whatever it holds (the window was exposed or restored).
  void RequestRepaint() { _repaint = true; }

  // Frames presented on the real renderer, and frames skipped because nothing changed.
  uint64_t PresentedFrames() const { return _presented; }
  uint64_t SkippedFrames() const { return _skipped; }

private:
  enum class Op : uint8_t { Polyline, Quad, Circle, RoundedRect, Triangles, Clip, Tag };
  void Put(const void* data, size_t size);
  template <class T>
  void PutValue(T value) {
    Put(&value, sizeof value);
  }
  void PutColor(Color c);
  void PutVector(Vector2 v);
  void PutRect(Rect r);
  // Replays the written-down frame on the real renderer (BeginFrame and every draw).
  void DrawOnInner();

  IRenderer& _inner;
  Color _clear;
  std::vector<uint8_t> _frame;  // this frame's draws
  std::vector<uint8_t> _shown;  // the last presented frame's draws
  Color _shownClear;
  PixelSize _shownSize{};
  bool _hasShown = false;
  bool _repaint = false;
  bool _texturesChanged = false;
  bool _drawnOnInner = false;  // this frame was already replayed (ReadPixels)
  uint64_t _presented = 0;
  uint64_t _skipped = 0;
};

}  // namespace Engine
