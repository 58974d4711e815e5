#pragma once
// What the event system tells interface elements about the pointer (the mouse's left button, or
// the first finger on a touch screen). A component receives an event by implementing the
// matching interface next to Engine::Component; the event goes to the nearest object, from the
// one under the pointer up through its parents, that has such a component (all such components
// on that object receive it). PointerListener offers the same events as callbacks.
//
//   down   the pointer is pressed over the element
//   up     the press that went down on the element ends (wherever the pointer is)
//   click  down and up on the same element
//   enter / exit   the pointer comes over or leaves the element or one of its children (for a
//          finger: while it touches)
//   drag   begin, move and end of a pointer moving while pressed (begins after `dragThreshold`
//          pixels, or at once for handlers that ask for it)
//   select / deselect  the element became the focus (by a press on it) or stopped being it
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/ui/UiEvent.h"

namespace Engine {

class SceneObject;
class Canvas;
class UiDrawContext;

struct PointerEventData {
  int pointerId = -1;            // -1 the mouse, otherwise the finger id
  Vector2 position;              // screen pixels
  Vector2 pressPosition;         // where the press began
  Vector2 delta;                 // movement since the last frame
  SceneObject* hovered = nullptr;   // the object the pointer is over (top-most raycast target)
  SceneObject* pressed = nullptr;   // the object that received the press
  bool dragging = false;
};

class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) {}
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& event) {}
  // True: the drag begins with the first movement, without the threshold (sliders).
  virtual bool DragsAtOnce() const { return false; }
};
class ISelectHandler {
public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
  // Whether the selected element takes the keyboard (a text entry being edited).
  virtual bool TakesKeys() const { return false; }
};

// Callbacks for the pointer events of its object, for code that does not want its own component.
class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
  UiEvent<const PointerEventData&> onDown, onUp, onClick, onEnter, onExit;
  void OnPointerDown(const PointerEventData& e) override { onDown.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onUp.Invoke(e); }
  void OnPointerClick(const PointerEventData& e) override { onClick.Invoke(e); }
  void OnPointerEnter(const PointerEventData& e) override { onEnter.Invoke(e); }
  void OnPointerExit(const PointerEventData& e) override { onExit.Invoke(e); }
  std::string TypeName() const override { return "PointerListener"; }
};

// Something drawn above every canvas that takes the pointer first while it is open (the list of
// an open drop-down). A press outside it closes it and goes nowhere else.
class IUiPopup {
public:
  virtual ~IUiPopup() = default;
  virtual bool PopupContains(Vector2 screenPoint) = 0;
  virtual void PopupPointerMove(Vector2 screenPoint) {}
  virtual void PopupPointerDown(Vector2 screenPoint) {}
  virtual void PopupPointerUp(Vector2 screenPoint) {}
  virtual void PopupDraw(UiDrawContext& context) = 0;
  // The event system closes it (a press outside, or its owner went away).
  virtual void PopupDismissed() = 0;
};

}  // namespace Engine
