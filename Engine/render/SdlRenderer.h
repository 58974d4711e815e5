#pragma once
// The drawing backend on SDL_Renderer. Every shape becomes a triangle mesh drawn with
// SDL_RenderGeometry, so lines, corners and rotated sprites look the same on every SDL renderer
// (OpenGL, the software one under the dummy video driver).
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/render/IRenderer.h"

struct SDL_Renderer;

namespace Engine {

class SdlRenderer final : public IRenderer {
public:
  // Draws with a renderer that someone else (the window) owns and destroys after this.
  explicit SdlRenderer(SDL_Renderer* renderer);
  // A software renderer drawing into memory: no window and no video driver needed. Its pixels
  // stay readable after Present, until the next BeginFrame. Null, with the reason in `error`,
  // when SDL cannot make it.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(PixelSize size, std::string* error = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  PixelSize OutputSize() const override;
  void BeginFrame(Color clear) override;
  void Present() override;
  void DrawPolyline(std::span<const Vector2> points, const LineStyle& style) override;
  void DrawQuad(const QuadDraw& quad) override;
  void DrawCircle(Vector2 center, float radius, Color color) override;
  void DrawRoundedRect(Rect rect, float radius, Color color) override;
  void DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices, TextureHandle texture) override;
  void SetClipRect(std::optional<Rect> rect) override;
  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba,
                              TextureFilter filter = TextureFilter::Bilinear) override;
  bool UpdateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(TextureHandle texture) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) override;

  // SDL's name for the renderer in use ("software", "opengl", ...).
  std::string BackendName() const;
  // Whether Present waits for the display's refresh (the renderer was made with vsync and has it).
  bool PresentWaitsForDisplay() const;
  // Frames presented so far.
  uint64_t PresentCount() const { return _presents; }

private:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  void DrawMesh(TextureHandle texture);
  std::unique_ptr<Impl> _impl;
  uint64_t _presents = 0;
};

}  // namespace Engine
