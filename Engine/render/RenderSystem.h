#pragma once
// The frame's draw step (Runtime::SetDrawStep). Each frame it clears to the main camera's
// background, draws the runtime's renderables in sorting order through that camera, then lets
// the overlays (the interface) draw on top in screen pixels, and presents the frame.
// The renderer must outlive the render system.
#include <string>
#include <vector>

#include "Engine/core/Runtime.h"
#include "Engine/render/DrawContext.h"
#include "Engine/render/IRenderer.h"
#include "Engine/render/Renderable.h"
#include "Engine/render/TextureCache.h"

namespace Engine {

class RenderSystem final : public IFrameStep {
public:
  explicit RenderSystem(IRenderer& renderer);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Step(Runtime& runtime) override;
  // Draws the current state once more and saves it as a PNG before presenting it. False, with an
  // error in the log, when the renderer has no pixels or the file cannot be written.
  bool CaptureFrame(Runtime& runtime, const std::string& pngPath);

  // Overlays draw after the world, lowest order first (equal orders in the order added).
  // Overlays may be added and removed while overlays draw: a removed one is not called again,
  // an added one draws from the next frame.
  void AddOverlay(IOverlayDrawer* overlay, int order = 0);
  void RemoveOverlay(IOverlayDrawer* overlay);

  IRenderer& renderer() { return _renderer; }
  TextureCache& textures() { return _textures; }
  // Renderables drawn in the last frame.
  size_t LastDrawCount() const { return _lastDrawCount; }

private:
  struct OverlayEntry {
    IOverlayDrawer* overlay;
    int order;
    uint64_t added;
  };
  void DrawFrame(Runtime& runtime);

  IRenderer& _renderer;
  TextureCache _textures;
  DrawContext _context;
  std::vector<Renderable*> _visible;  // reused every frame
  std::vector<OverlayEntry> _overlays;
  uint64_t _overlaysAdded = 0;
  bool _overlaysChanged = false;
  size_t _lastDrawCount = 0;
  bool _warnedNoCamera = false;
};

}  // namespace Engine
