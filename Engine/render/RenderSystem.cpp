/*
 * Draws a frame in a fixed order: screen size, camera, clear, sorted renderables, then overlays.
 * Step and CaptureFrame share DrawFrame and differ only in saving the pixels before Present.
 * Overlay changes only mark the list, and DrawFrame tidies and sorts it before its overlay loop,
 * so overlays can alter the list while they are being drawn.
 */
#include "Engine/render/RenderSystem.h"

#include <algorithm>

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/render/Screenshot.h"

namespace Engine {

RenderSystem::RenderSystem(IRenderer& renderer) : _renderer(renderer), _textures(renderer), _context(renderer, _textures) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Step(Runtime& runtime) {
  DrawFrame(runtime);
  _renderer.Present();
}

bool RenderSystem::CaptureFrame(Runtime& runtime, const std::string& pngPath) {
  DrawFrame(runtime);
  // Has to come before Present, after which the pixels may no longer be readable.
  bool saved = SaveScreenshot(_renderer, pngPath);
  _renderer.Present();
  return saved;
}

void RenderSystem::AddOverlay(IOverlayDrawer* overlay, int order) {
  if (!overlay) return;
  _overlays.push_back({overlay, order, _overlaysAdded++});
  _overlaysChanged = true;
}

void RenderSystem::RemoveOverlay(IOverlayDrawer* overlay) {
  for (auto& entry : _overlays)
    if (entry.overlay == overlay) {
      // Blanked rather than erased, so the indices of a running overlay loop stay valid; the next
      // frame drops the entry.
      entry.overlay = nullptr;
      _overlaysChanged = true;
    }
}

void RenderSystem::DrawFrame(Runtime& runtime) {
  _textures.Sweep();
  // Set before any drawing because the camera's conversions read the size from Screen.
  Screen::SetSize(_renderer.OutputSize());

  const Camera* camera = Camera::Main(runtime);
  _renderer.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  _context.SetCamera(camera);

  _visible.clear();
  if (camera) {
    for (Renderable* r : Renderable::All()) {
      SceneObject* object = r->sceneObject();
      if (object && &object->runtime() == &runtime && !r->IsDestroyed() && r->IsActiveAndEnabled())
        _visible.push_back(r);
    }
    std::sort(_visible.begin(), _visible.end(), [](const Renderable* a, const Renderable* b) {
      if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      // std::sort does not keep equal elements in order, so the serial settles ties and overlap
      // stays the same from frame to frame.
      return a->serial() < b->serial();
    });
    for (Renderable* r : _visible) {
      _renderer.SetDrawTag({r->sortingLayerID, r->sortingOrder, r->sceneObject()->Id(), false});
      r->Draw(_context);
    }
  } else if (!_warnedNoCamera) {
    // Warns once in this system's lifetime, not every frame.
    _warnedNoCamera = true;
    Log::Warning("RenderSystem: no active camera, the world is not drawn");
  }
  _lastDrawCount = _visible.size();
  _visible.clear();

  if (_overlaysChanged) {
    std::erase_if(_overlays, [](const OverlayEntry& e) { return e.overlay == nullptr; });
    std::sort(_overlays.begin(), _overlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) {
      return a.order != b.order ? a.order < b.order : a.added < b.added;
    });
    _overlaysChanged = false;
  }
  // A clip left by a renderable would otherwise cut off the overlays.
  _renderer.SetClipRect(std::nullopt);
  size_t count = _overlays.size();  // overlays added while drawing wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time, since an overlay added during drawing may reallocate the list.
    IOverlayDrawer* overlay = _overlays[i].overlay;
    if (!overlay) continue;
    _renderer.SetDrawTag({0, _overlays[i].order, 0, true});
    overlay->DrawOverlay(_context);
  }
  _renderer.SetClipRect(std::nullopt);
}

}  // namespace Engine
