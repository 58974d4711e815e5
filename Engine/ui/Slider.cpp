/*
 * Turns pointer positions into values and values into anchors. A press or a drag runs through
 * SetFromPointer and SetNormalizedValue into SetValue, which snaps the number, leaves clamping and
 * notifying to the model, then moves the fill and the handle. Update places them again, so a value
 * changed directly on the model shows up too.
 */
#include "Engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "Engine/core/SceneObject.h"
#include "Engine/ui/RectTransform.h"

namespace Engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      IDragHandler(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      direction(other.direction),
      wholeNumbers(other.wholeNumbers) {
  // The range goes first: a value is clamped to the range in force, so 5 would become 1 under the
  // default 0 to 1. Copying the whole model would bring its listeners along.
  _model.SetRange(other.minValue(), other.maxValue());
  _model.SetValueWithoutNotify(other.value());
}

float Slider::Snap(float v) const { return wholeNumbers ? std::round(v) : v; }

float Slider::normalizedValue() const {
  float span = maxValue() - minValue();
  // An empty range reads as 0 instead of dividing by zero.
  return span > 0 ? (value() - minValue()) / span : 0.0f;
}

void Slider::SetValue(float value) {
  _model.SetValue(Snap(value));
  UpdateVisuals();
}

void Slider::SetValueWithoutNotify(float value) {
  _model.SetValueWithoutNotify(Snap(value));
  UpdateVisuals();
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue() + std::clamp(t, 0.0f, 1.0f) * (maxValue() - minValue())); }

void Slider::SetFromPointer(Vector2 screenPoint) {
  SceneObject* area = nullptr;
  if (SceneObject* handle = handleRect.Resolve(sceneObject())) area = handle->Parent();
  if (!area)
    if (SceneObject* fill = fillRect.Resolve(sceneObject())) area = fill->Parent();
  if (!area) area = sceneObject();
  auto* rt = area ? area->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  Vector2 local;
  if (!rt->ScreenPointToLocalPoint(screenPoint, local)) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  // `r.x` is the left edge in local units: with x -100, width 200 and the pointer at 50, t is
  // 0.75, or 0.25 from right to left.
  float t = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
  if (direction == SliderDirection::RightToLeft) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::Update() {
  Selectable::Update();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reversed = direction == SliderDirection::RightToLeft;
  if (auto* fill = fillRect.Get<RectTransform>(sceneObject())) {
    fill->anchorMin.x = reversed ? 1 - t : 0;
    fill->anchorMax.x = reversed ? 1 : t;
  }
  if (auto* handle = handleRect.Get<RectTransform>(sceneObject())) {
    float at = reversed ? 1 - t : t;
    handle->anchorMin.x = at;
    handle->anchorMax.x = at;
  }
}

}  // namespace Engine
