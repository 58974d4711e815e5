/*
 * Turns the frame's input into events for interface elements and draws the canvases. Each Update
 * brings the layout up to date, reduces mouse and touches to one pointer sample, and gives that
 * sample either to the open pop-up or to a raycast followed by hover, press, drag and release
 * handling. Layers fixes the canvas order that drawing and raycasting share; CollectLayer lists a
 * layer's graphics in drawing order, and TopHitInLayer walks the same tree backwards. Press
 * targets are kept as refs between frames and looked up again at each step, so an element that has
 * gone gets no further events.
 */
#include "Engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/Graphic.h"
#include "Engine/ui/LayoutGroup.h"

namespace Engine {
namespace {

// A static inside the function is built on first use, so it does not depend on the order in which
// other statics are initialized. Entries are keyed by the runtime's address.
std::map<const Runtime*, Ref<EventSystem>>& Registry() {
  static std::map<const Runtime*, Ref<EventSystem>> registry;
  return registry;
}

// Handler interfaces are not components themselves, so callers pass the result of a dynamic_cast;
// a failed cast gives null and counts as not live.
bool Live(const Component* c) { return c && !c->IsDestroyed() && c->IsActiveAndEnabled(); }

// The nearest object, from `from` up through its parents, with a live component implementing H.
template <class H>
SceneObject* HandlerObject(SceneObject* from) {
  // This lets a press on a child graphic reach the control that contains it. Objects without a
  // live handler are stepped over, not treated as the end of the search.
  for (SceneObject* o = from; o; o = o->Parent()) {
    if (o->IsDestroyed()) continue;
    for (H* h : o->GetComponents<H>())
      if (Live(dynamic_cast<Component*>(h))) return o;
  }
  return nullptr;
}

template <class H, class F>
void SendTo(SceneObject* object, F&& call) {
  if (!object || object->IsDestroyed()) return;
  // Liveness is tested just before each call, so a handler switched off by an earlier one in the
  // same loop is skipped.
  for (H* h : object->GetComponents<H>())
    if (Live(dynamic_cast<Component*>(h))) call(*h);
}

bool Contains(const std::vector<Ref<SceneObject>>& chain, const SceneObject* o) {
  return std::any_of(chain.begin(), chain.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Find(const Runtime& runtime) {
  auto& registry = Registry();
  if (auto it = registry.find(&runtime); it != registry.end()) {
    if (EventSystem* found = it->second.Get(); found && !found->IsDestroyed()) return found;
    // The cached system has gone, so its entry is dropped and the runtime is searched. A search
    // that finds nothing is not remembered and runs again at the next call.
    registry.erase(it);
  }
  for (EventSystem* found : runtime.FindComponentsOfType<EventSystem>())
    if (!found->IsDestroyed()) {
      registry[&runtime] = found->RefAs<EventSystem>();
      return found;
    }
  return nullptr;
}

EventSystem& EventSystem::Of(Runtime& runtime) {
  if (EventSystem* found = Find(runtime)) return *found;
  SceneObject* object = runtime.CreateObject("EventSystem");
  runtime.DontDestroyOnLoad(object);
  EventSystem* events = object->AddComponent<EventSystem>();
  // Registered at once, so the next Find needs no search through the runtime.
  Registry()[&runtime] = events->RefAs<EventSystem>();
  return *events;
}

void EventSystem::Awake() {
  // These callbacks capture `this`; OnDestroy has to take them back, or Input would call into a
  // dead object.
  runtime().input().SetPointerOverUiProvider([this] { return IsPointerOverUI(); },
                                             [this](Vector2 p) { return IsPointerOverUI(p); });
  runtime().input().SetKeyCapture(this, [this] { return SelectedTakesKeys(); });
}

bool EventSystem::SelectedTakesKeys() const {
  SceneObject* object = _selected.Get();
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
  for (ISelectHandler* handler : object->GetComponents<ISelectHandler>())
    if (handler->TakesKeys()) return true;
  return false;
}

void EventSystem::OnDestroy() {
  runtime().input().SetPointerOverUiProvider(nullptr, nullptr);
  runtime().input().SetKeyCapture(this, nullptr);
  // The owner is checked before the raw pointer is used: a pop-up whose owner has gone must not be
  // called.
  if (_popup && PopupAlive()) _popup->PopupDismissed();
  _popup = nullptr;
  auto& registry = Registry();
  // The entry is removed only if it names this object, so another system registered for the same
  // runtime stays.
  if (auto it = registry.find(&runtime()); it != registry.end() && it->second.Get() == this) registry.erase(it);
}

// ---------------------------------------------------------------- canvases

void EventSystem::RegisterCanvas(Canvas* canvas) {
  if (!canvas) return;
  for (auto& c : _canvases)
    if (c.Get() == canvas) return;
  _canvases.push_back(canvas->RefAs<Canvas>());
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
  // Also sweeps out refs to canvases that no longer exist.
  std::erase_if(_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> EventSystem::Layers() const {
  std::vector<Canvas*> layers;
  for (auto& ref : _canvases) {
    Canvas* c = ref.Get();
    if (c && !c->IsDestroyed() && c->IsActiveAndEnabled() && c->DrawsAsLayer()) layers.push_back(c);
  }
  // Sorting order decides first, then depth, then serial, which keeps canvases with equal settings
  // in the same order from frame to frame. With sorting order 0 for both, a canvas at depth 0 is
  // drawn before one at depth 1.
  std::stable_sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    int da = a->Depth(), db = b->Depth();
    if (da != db) return da < db;
    return a->serial() < b->serial();
  });
  return layers;
}

// The walk over a layer starts at its canvas and never visits the parents, so what they impose is
// gathered here. Opacities multiply: two groups at 0.5 give 0.25. Clips intersect, and one group
// that does not block turns raycasts off for everything below it.
EventSystem::LayerStart EventSystem::StartOf(Canvas& canvas, PixelSize screen) const {
  SceneObject* root = canvas.sceneObject();
  CanvasFrame frame = FrameOf(*root, screen);
  // What the objects above a nested canvas pass down: clipping, opacity, blocking.
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocks = true;
  std::vector<SceneObject*> above;
  for (SceneObject* o = root->Parent(); o; o = o->Parent()) above.push_back(o);
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    if (auto* g = (*it)->GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
    }
    if (auto* m = (*it)->GetComponent<RectMask>(); m && m->enabled()) {
      Rect r = frame.ToScreen(SpaceOf(**it, screen).CanvasRect());
      clip = clip ? Intersect(*clip, r) : r;
    }
  }
  UiSpace space = canvas.isRootCanvas() ? RootCanvasSpace(canvas, screen) : SpaceOf(*root, screen);
  return {frame, space, clip, alpha, blocks};
}

// Lists an object's graphics before those of its children, and children in sibling order, so
// drawing the list front to back puts later entries on top. TopHitInLayer must apply the same
// skips, masks and blocking, or clicks would land on something other than what is seen.
void EventSystem::CollectLayer(Canvas& canvas, PixelSize screen, std::vector<Entry>& out) const {
  SceneObject* root = canvas.sceneObject();
  if (!root) return;
  LayerStart start = StartOf(canvas, screen);

  struct Walker {
    const CanvasFrame& frame;
    std::vector<Entry>& out;
    // Clip, opacity and blocking are passed by value, so what one child changes affects its own
    // subtree and not its siblings.
    void Walk(SceneObject* o, const UiSpace& space, std::optional<Rect> clip, float alpha, bool blocks) {
      if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
      }
      for (auto& component : o->Components())
        if (Graphic* graphic = ComponentAs<Graphic>(component.get()); graphic && !graphic->IsDestroyed() && graphic->enabled())
          out.push_back({graphic, space, clip, alpha, blocks});
      // The mask is applied after the object's own graphics are listed: it clips the children, not
      // the object that carries it.
      if (auto* m = o->GetComponent<RectMask>(); m && m->enabled()) {
        Rect r = frame.ToScreen(space.CanvasRect());
        clip = clip ? Intersect(*clip, r) : r;
      }
      for (SceneObject* child : o->Children()) {
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        if (auto* c = child->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) continue;  // its own layer
        Walk(child, ChildSpace(*child, space), clip, alpha, blocks);
      }
    }
  } walker{start.frame, out};
  walker.Walk(root, start.space, start.clip, start.alpha, start.blocks);
}

// ---------------------------------------------------------------- raycast

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vector2 point) const {
  std::vector<Hit> hits;
  PixelSize screen = Screen::size();
  std::vector<Canvas*> layers = Layers();
  std::vector<Entry> entries;
  // Layers and entries are both in drawing order, so both are walked backwards to get the topmost
  // hit first.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Canvas* canvas = *it;
    entries.clear();
    CollectLayer(*canvas, screen, entries);
    CanvasFrame frame = FrameOf(*canvas->sceneObject(), screen);
    // Two coordinate systems are in play: clip rectangles are in screen pixels and tested with
    // `point`, while shapes are tested in element space, reached through canvas units.
    Vector2 canvasPoint = frame.ToCanvas(point);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      if (!e->graphic->raycastTarget || !e->blocks) continue;
      if (e->clip && !e->clip->Contains(point)) continue;
      if (!e->graphic->IsRaycastHit(e->space.ToLocal(canvasPoint), e->space)) continue;
      hits.push_back({e->graphic, e->graphic->sceneObject(), canvas});
    }
  }
  return hits;
}

// The first hit of RaycastAll without gathering the others: each layer from the top, its elements
// in the reverse of their drawing order (later children first, an element's children before its
// own graphics), stopping at the first graphic that catches the point. A subtree under a
// CanvasGroup that does not block raycasts is passed over whole, as none of it can be hit. Runs
// for every frame's pointer and for every question whether the pointer is over the interface.
std::optional<EventSystem::Hit> EventSystem::Raycast(Vector2 point) const {
  PixelSize screen = Screen::size();
  std::vector<Canvas*> layers = Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Canvas* canvas = *it;
    if (Graphic* graphic = TopHitInLayer(*canvas, screen, point)) return Hit{graphic, graphic->sceneObject(), canvas};
  }
  return std::nullopt;
}

Graphic* EventSystem::TopHitInLayer(Canvas& canvas, PixelSize screen, Vector2 point) const {
  SceneObject* root = canvas.sceneObject();
  if (!root) return nullptr;
  LayerStart start = StartOf(canvas, screen);
  struct Finder {
    const CanvasFrame& frame;
    Vector2 point, canvasPoint;
    Graphic* Find(SceneObject* o, const UiSpace& space, std::optional<Rect> clip, bool blocks) const {
      if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) blocks = blocks && g->blocksRaycasts;
      if (!blocks) return nullptr;
      // Two clips are kept apart: children are tested against the one narrowed by this object's
      // mask, the object's own graphics only against the one from above, as in CollectLayer.
      std::optional<Rect> childClip = clip;
      if (auto* m = o->GetComponent<RectMask>(); m && m->enabled()) {
        Rect r = frame.ToScreen(space.CanvasRect());
        childClip = clip ? Intersect(*clip, r) : r;
      }
      const auto& children = o->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObject* child = *it;
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        if (auto* c = child->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) continue;  // its own layer
        if (Graphic* hit = Find(child, ChildSpace(*child, space), childClip, blocks)) return hit;
      }
      if (clip && !clip->Contains(point)) return nullptr;
      const auto& components = o->Components();
      for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Graphic* graphic = ComponentAs<Graphic>(it->get());
        if (!graphic || graphic->IsDestroyed() || !graphic->enabled() || !graphic->raycastTarget) continue;
        if (graphic->IsRaycastHit(space.ToLocal(canvasPoint), space)) return graphic;
      }
      return nullptr;
    }
  };
  CanvasFrame frame = FrameOf(*root, screen);
  Finder finder{start.frame, point, frame.ToCanvas(point)};
  return finder.Find(root, start.space, start.clip, start.blocks);
}

Vector2 EventSystem::PointerPosition() const {
  const Input& input = runtime().input();
  if (input.touchCount() > 0) {
    for (const Touch& t : input.touches())
      if (t.fingerId == _trackedFinger) return t.position;
    return input.touches().front().position;
  }
  return input.mousePosition();
}

bool EventSystem::IsPointerOverUI() const {
  // An open pop-up claims the whole screen, as a press outside it is used up by closing it.
  if (popup()) return true;
  // A press that began on an element still counts after the pointer has left it, for example while
  // a slider is dragged beyond its edge.
  if (_pressing && _pressOnUi) return true;
  return Raycast(PointerPosition()).has_value();
}

bool EventSystem::IsPointerOverUI(Vector2 point) const {
  if (popup()) return true;
  return Raycast(point).has_value();
}

// ---------------------------------------------------------------- focus and pop-ups

void EventSystem::SetSelected(SceneObject* object) {
  SceneObject* old = _selected.Get();
  if (old == object) return;
  // The new selection is stored before the events go out, so handlers asking for selected() get
  // the new object. The old one hears first. Null clears the focus, and selecting the same object
  // again sends nothing.
  _selected = object ? object->SelfRef() : Ref<SceneObject>();
  SendTo<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  SendTo<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// _popup is a raw pointer that cannot show whether its object still exists; the ref to the owner
// answers that. Read the pop-up through popup(), which makes this check, before calling it.
bool EventSystem::PopupAlive() const {
  Component* owner = _popupOwner.Get();
  return owner && !owner->IsDestroyed() && owner->IsActiveAndEnabled();
}

IUiPopup* EventSystem::popup() const { return _popup && PopupAlive() ? _popup : nullptr; }

void EventSystem::OpenPopup(IUiPopup* popup, Component* owner) {
  if (_popup && _popup != popup && PopupAlive()) {
    IUiPopup* old = _popup;
    // Cleared before the call, so that while the old pop-up reacts it no longer counts as open.
    _popup = nullptr;
    old->PopupDismissed();
  }
  _popup = popup;
  _popupOwner = owner ? owner->SelfRef() : Ref<Component>();
}

void EventSystem::ClosePopup(IUiPopup* popup) {
  // Closing a pop-up that has already been replaced must not close its successor.
  if (_popup == popup) {
    _popup = nullptr;
    _popupOwner = {};
  }
}

// ---------------------------------------------------------------- pointer

EventSystem::Sample EventSystem::SamplePointer() {
  const Input& input = runtime().input();
  Sample s;
  // Touches take precedence over the mouse, which is read only when no finger is down or followed.
  if (_trackedFinger >= 0 || input.touchCount() > 0) {
    s.touch = true;
    if (_trackedFinger >= 0) {
      s.valid = true;
      s.id = _trackedFinger;
      s.position = _lastPosition;
      // A followed finger that is missing from the touch list counts as lifted at its last known
      // position, so a press cannot stay open for good. Other fingers are ignored until this one
      // is up.
      s.up = true;  // unless the finger is still there
      for (const Touch& t : input.touches())
        if (t.fingerId == _trackedFinger) {
          s.position = t.position;
          s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        }
      s.held = !s.up;
      if (s.up) _trackedFinger = -1;
      return s;
    }
    // A new finger: one that began this frame, or began and ended within it.
    for (const Touch& t : input.touches()) {
      s.valid = true;
      s.id = t.fingerId;
      s.position = t.position;
      s.down = true;
      // A tap shorter than a frame yields down and up in one sample, and its finger is not
      // followed afterwards.
      s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      s.held = !s.up;
      if (!s.up) _trackedFinger = t.fingerId;
      if (t.phase == TouchPhase::Began || s.up) return s;
      s = {};  // a finger that was already down before the interface saw it: not ours
    }
    s.touch = true;
    return s;
  }
  s.valid = true;
  s.id = -1;
  s.position = input.mousePosition();
  s.down = input.GetMouseButtonDown(0);
  s.up = input.GetMouseButtonUp(0);
  s.held = input.GetMouseButton(0);
  return s;
}

// Must run before _lastPosition is updated, or the delta would be zero: from (100, 200) to (104,
// 197) it is (4, -3).
PointerEventData EventSystem::EventData(Vector2 position, SceneObject* hovered) const {
  PointerEventData d;
  d.pointerId = _pressing ? _pressPointer : -1;
  d.position = position;
  d.pressPosition = _pressPosition;
  d.delta = position - _lastPosition;
  d.hovered = hovered;
  d.pressed = _downObject ? _downObject.Get() : _clickObject.Get();
  d.dragging = _dragging;
  return d;
}

// Compares the old and new chains of object and parents, so ancestors common to both hear nothing.
// Moving between two buttons on one panel sends an exit to the first and an enter to the second,
// none to the panel. Exits run from the inside out, enters from the outside in; a null hit exits
// everything.
void EventSystem::UpdateHover(SceneObject* hit, const PointerEventData& data) {
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = hit; o; o = o->Parent()) chain.push_back(o->SelfRef());
  auto old = std::move(_hoverChain);
  _hoverChain = chain;
  for (auto& ref : old)
    if (SceneObject* o = ref.Get(); o && !Contains(chain, o))
      SendTo<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (SceneObject* o = it->Get(); o && !Contains(old, o))
      SendTo<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PressBegin(SceneObject* hit, PointerEventData& data) {
  _pressing = true;
  // Any graphic that was hit makes this an interface press, even when nothing above it handles
  // events.
  _pressOnUi = hit != nullptr;
  _dragging = false;
  _pressPosition = data.position;
  data.pressPosition = data.position;
  SetSelected(HandlerObject<ISelectHandler>(hit));
  // The three targets are searched for separately and may differ: a button in a scrolling area can
  // take the press and click while the area takes the drag.
  SceneObject* down = HandlerObject<IPointerDownHandler>(hit);
  SceneObject* click = HandlerObject<IPointerClickHandler>(hit);
  SceneObject* drag = HandlerObject<IDragHandler>(hit);
  _downObject = down ? down->SelfRef() : Ref<SceneObject>();
  _clickObject = click ? click->SelfRef() : Ref<SceneObject>();
  _dragObject = drag ? drag->SelfRef() : Ref<SceneObject>();
  data.pressed = down ? down : click;
  SendTo<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PressMove(PointerEventData& data) {
  SceneObject* drag = _dragObject.Get();
  if (!drag) return;
  if (!_dragging) {
    bool atOnce = false;
    SendTo<IDragHandler>(drag, [&](IDragHandler& h) { atOnce = atOnce || h.DragsAtOnce(); });
    // Measured from where the press began, not from the last frame, so slow movement adds up. With
    // the threshold at 10, an offset of (6, 5) is about 7.8 and waits, while (9, 6) is about 10.8
    // and starts the drag.
    if (!atOnce && Vector2::Distance(data.position, _pressPosition) < dragThreshold) return;
    _dragging = true;
    data.dragging = true;
    SendTo<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
  }
  SendTo<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Handlers hear of the release first, then the end of the drag, then the click. The click needs
// the nearest click handler under the release to be the one found at the press; which child
// graphic was hit makes no difference.
void EventSystem::PressEnd(SceneObject* hit, PointerEventData& data) {
  SendTo<IPointerUpHandler>(_downObject.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (_dragging) SendTo<IDragHandler>(_dragObject.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
  SceneObject* click = _clickObject.Get();
  if (click && HandlerObject<IPointerClickHandler>(hit) == click)
    SendTo<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  // Last, because the steps above still need the targets and _dragging. It leaves _popup alone, so
  // a pop-up opened by the click stays open.
  ResetPress();
}

void EventSystem::ResetPress() {
  _pressing = false;
  _pressOnUi = false;
  _dragging = false;
  _popupPress = false;
  _swallowPress = false;
  _downObject = {};
  _clickObject = {};
  _dragObject = {};
}

void EventSystem::HandlePopup(const Sample& s) {
  IUiPopup* open = popup();
  if (!open) return;
  bool inside = open->PopupContains(s.position);
  // A lifted finger points at nothing, so its final sample does not move the hover; the mouse
  // always does.
  if (!s.touch || s.held || s.down) open->PopupPointerMove(s.position);
  if (s.down) {
    _pressing = true;
    _pressOnUi = true;
    _pressPointer = s.id;
    if (inside) {
      _popupPress = true;
      open->PopupPointerDown(s.position);
    } else {
      // The press that closes a pop-up is used up: Update holds back everything until the release,
      // so the element beneath is not clicked by accident.
      _swallowPress = true;
      _popup = nullptr;
      _popupOwner = {};
      open->PopupDismissed();
    }
  }
  if (s.up) {
    // The release goes to the pop-up only if the press began inside it and it is still the open
    // one. A release belonging to the click that opened it is ignored.
    if (_popupPress && popup() == open) open->PopupPointerUp(s.position);
    ResetPress();
  }
}

void EventSystem::Update() {
  // Comes first, so that the raycast sees this frame's positions.
  SyncLayout();
  Sample s = SamplePointer();
  if (!s.valid) return;

  if (popup()) {
    PointerEventData data = EventData(s.position, nullptr);
    UpdateHover(nullptr, data);  // nothing below an open pop-up is under the pointer
    HandlePopup(s);
    _lastPosition = s.position;
    return;
  }
  if (_popup) {  // its owner went away without closing it
    _popup = nullptr;
    _popupOwner = {};
  }
  // The pop-up is gone but its press is still held; the rest of that press is dropped until the
  // pointer is up.
  if (_swallowPress || _popupPress) {
    if (s.up) ResetPress();
    _lastPosition = s.position;
    return;
  }

  auto hit = Raycast(s.position);
  SceneObject* hitObject = hit ? hit->object : nullptr;
  PointerEventData data = EventData(s.position, hitObject);
  if (!s.touch || s.held || s.down) UpdateHover(hitObject, data);
  if (s.down) {
    _pressPointer = s.id;
    // Set by hand, since EventData ran before the press began and filled in -1.
    data.pointerId = s.id;
    PressBegin(hitObject, data);
  }
  if (_pressing && s.held && !s.down && (data.delta.x != 0 || data.delta.y != 0)) PressMove(data);
  if (s.up && _pressing) {
    // A last move that arrives together with the release is delivered before the end, so a drag
    // finishes at the right position.
    if (data.delta.x != 0 || data.delta.y != 0) PressMove(data);
    PressEnd(hitObject, data);
  }
  if (s.touch && s.up) UpdateHover(nullptr, data);
  _lastPosition = s.position;
}

// ---------------------------------------------------------------- drawing

TextRenderer& EventSystem::textRenderer() const { return _text ? *_text : TextRenderer::Shared(); }

void EventSystem::SyncLayout() {
  PixelSize screen = Screen::size();
  for (Canvas* canvas : Layers()) {
    if (!canvas->isRootCanvas()) continue;  // nested canvases are reached from their root
    SceneObject* root = canvas->sceneObject();
    ApplyLayoutGroups(*root);
    SyncLayoutPositions(*root, RootCanvasSpace(*canvas, screen));
  }
}

void EventSystem::Draw(DrawContext& draw) {
  PixelSize screen = draw.screenSize();
  TextRenderer& text = textRenderer();
  UiDrawContext context(draw, &text, _shapes);
  IRenderer& renderer = draw.renderer();
  // Repeated here because elements may have moved since Update ran.
  SyncLayout();
  std::vector<Entry> entries;
  for (Canvas* canvas : Layers()) {
    entries.clear();
    CollectLayer(*canvas, screen, entries);
    context.frame = FrameOf(*canvas->sceneObject(), screen);
    for (Entry& e : entries) {
      context.clip = e.clip;
      context.alpha = e.alpha;
      context.ApplyClip();
      renderer.SetDrawTag({0, canvas->sortingOrder, e.graphic->sceneObject()->Id(), true});
      e.graphic->Draw(context, e.space);
    }
  }
  if (IUiPopup* open = popup()) {
    // The pop-up must not inherit clip or opacity from the last graphic drawn. Its tag holds 1 <<
    // 30 where canvases put their sorting order.
    context.clip.reset();
    context.alpha = 1;
    context.ApplyClip();
    renderer.SetDrawTag({0, 1 << 30, 0, true});
    open->PopupDraw(context);
  }
  // The clip is renderer state and would otherwise carry over into whatever is drawn next.
  renderer.SetClipRect(std::nullopt);
  text.NextFrame();
}

void UiOverlay::DrawOverlay(DrawContext& context) {
  // Find creates nothing, so a runtime without an event system simply gets no interface drawn.
  if (EventSystem* events = EventSystem::Find(_runtime)) events->Draw(context);
}

}  // namespace Engine
