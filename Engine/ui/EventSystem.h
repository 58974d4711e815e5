#pragma once
// The interface's hub in one runtime: it knows the canvases, finds what is under the pointer,
// delivers pointer events (see PointerEvents.h), keeps the focused element and an open pop-up,
// answers Input::IsPointerOverUI, and draws every canvas (through UiOverlay).
//
// It lives as a component on an object "EventSystem" that is kept across scenes; the first canvas
// that is switched on makes it (EventSystem::Of). It handles the pointer in its Update.
//
// What is under a screen point (Raycast): canvases from the highest sorting order down, and in a
// canvas from the element drawn last (later children are on top of earlier ones and of their
// parent) to the first; the first graphic with raycastTarget whose shape holds the point wins.
// Graphics under a CanvasGroup that does not block raycasts, or outside a RectMask above them,
// are passed over.
#include <memory>
#include <optional>
#include <vector>

#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"
#include "Engine/render/DrawContext.h"
#include "Engine/ui/PointerEvents.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/ShapeTextures.h"

namespace Engine {

class Canvas;
class Graphic;
class Runtime;
class TextRenderer;

class EventSystem : public Component {
public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;

  // The event system of `runtime`, made on first use.
  static EventSystem& Of(Runtime& runtime);
  static EventSystem* Find(const Runtime& runtime);

  float dragThreshold = 10;  // pixels the pointer moves before a drag begins

  // ---- canvases (called by Canvas)
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  // Canvases drawn as layers, bottom first.
  std::vector<Canvas*> Layers() const;

  // ---- what is under the pointer
  struct Hit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
  };
  // Every raycast target under the point, top first (an open pop-up is not among them).
  std::vector<Hit> RaycastAll(Vector2 screenPoint) const;
  std::optional<Hit> Raycast(Vector2 screenPoint) const;
  // Whether the pointer is over an interface element now: over a raycast target, over an open
  // pop-up, or holding a press that began on the interface. Registered with Input.
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(Vector2 screenPoint) const;
  // Where the pointer is: the first finger while one touches, else the mouse.
  Vector2 PointerPosition() const;
  bool IsPressing() const { return _pressing; }

  // ---- focus
  SceneObject* selected() const { return _selected.Get(); }
  // Whether the selected element takes the keyboard (see Input::keysCaptured).
  bool SelectedTakesKeys() const;
  void SetSelected(SceneObject* object);

  // ---- pop-up above everything (one at a time; opening one closes the one before)
  void OpenPopup(IUiPopup* popup, Component* owner);
  void ClosePopup(IUiPopup* popup);  // without PopupDismissed
  IUiPopup* popup() const;

  // ---- drawing
  void Draw(DrawContext& context);
  void SetTextRenderer(TextRenderer* renderer) { _text = renderer; }
  TextRenderer& textRenderer() const;
  ShapeTextures& shapes() { return _shapes; }
  // Writes the localPosition of every element from its layout.
  void SyncLayout();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "EventSystem"; }

private:
  struct Entry {
    Graphic* graphic;
    UiSpace space;
    std::optional<Rect> clip;
    float alpha;
    bool blocks;
  };
  struct Sample {
    bool valid = false;
    bool touch = false;
    int id = -1;
    Vector2 position;
    bool down = false, up = false, held = false;
  };
  // What the objects above a layer's root pass down to it, and the root's own space.
  struct LayerStart {
    CanvasFrame frame;
    UiSpace space;
    std::optional<Rect> clip;
    float alpha;
    bool blocks;
  };
  LayerStart StartOf(Canvas& canvas, PixelSize screen) const;
  void CollectLayer(Canvas& canvas, PixelSize screen, std::vector<Entry>& out) const;
  Graphic* TopHitInLayer(Canvas& canvas, PixelSize screen, Vector2 point) const;
  Sample SamplePointer();
  PointerEventData EventData(Vector2 position, SceneObject* hovered) const;
  void UpdateHover(SceneObject* hit, const PointerEventData& data);
  void PressBegin(SceneObject* hit, PointerEventData& data);
  void PressMove(PointerEventData& data);
  void PressEnd(SceneObject* hit, PointerEventData& data);
  void ResetPress();
  void HandlePopup(const Sample& sample);
  bool PopupAlive() const;

  std::vector<Ref<Canvas>> _canvases;
  TextRenderer* _text = nullptr;
  ShapeTextures _shapes;

  // Pointer state.
  int _trackedFinger = -1;
  bool _pressing = false;
  bool _pressOnUi = false;
  bool _dragging = false;
  bool _popupPress = false;    // the press began inside the pop-up
  bool _swallowPress = false;  // the press closed a pop-up and goes nowhere
  int _pressPointer = -1;
  Vector2 _pressPosition;
  Vector2 _lastPosition;
  Ref<SceneObject> _downObject, _clickObject, _dragObject;
  std::vector<Ref<SceneObject>> _hoverChain;  // the hovered object first, then its parents
  Ref<SceneObject> _selected;

  IUiPopup* _popup = nullptr;
  Ref<Component> _popupOwner;
};

// Draws the interface of a runtime after the world: add it to the render system,
//   Engine::UiOverlay ui(runtime);  renderSystem.AddOverlay(&ui, 100);
class UiOverlay final : public IOverlayDrawer {
public:
  explicit UiOverlay(Runtime& runtime) : _runtime(runtime) {}
  void DrawOverlay(DrawContext& context) override;

private:
  Runtime& _runtime;
};

}  // namespace Engine
