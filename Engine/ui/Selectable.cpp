/*
 * Keeps the pointer state of the controls, fades their tint and handles clicks. The pointer events
 * just set the hovered and pressed flags; Update reads them, asks StateColor for the wanted tint
 * and moves the target graphic towards it. Toggle::Update runs that first and then brings the
 * check mark in line with its value.
 */
#include "Engine/ui/Selectable.h"

#include <algorithm>

#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const SceneObject* o = sceneObject(); o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

Graphic* Selectable::TargetGraphic() const {
  if (!targetGraphic.empty()) return targetGraphic.Get<Graphic>(sceneObject());
  return GetComponent<Graphic>();
}

Color Selectable::StateColor() const {
  // The order is the priority: disabled wins over pressed, and pressed over hovered.
  Color c = !IsInteractable() ? colors.disabledColor
            : _pressed        ? colors.pressedColor
            : _hovered        ? colors.highlightedColor
                              : colors.normalColor;
  float m = colors.colorMultiplier;
  return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
}

void Selectable::OnPointerDown(const PointerEventData&) { _pressed = true; }
void Selectable::OnPointerUp(const PointerEventData&) { _pressed = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { _hovered = true; }
void Selectable::OnPointerExit(const PointerEventData&) { _hovered = false; }

void Selectable::Update() {
  if (transition != SelectableTransition::ColorTint) return;
  Graphic* target = TargetGraphic();
  if (!target) return;
  Color want = StateColor();
  // The first update after being enabled takes the state's colour at once, without a fade.
  if (!_tintApplied) {
    _tint = _tintFrom = _tintTo = want;
    _fade = 1;
    _tintApplied = true;
  } else if (want != _tintTo) {
    // A new fade starts from the tint now shown, so a change in the middle of a fade causes no
    // jump.
    _tintFrom = _tint;
    _tintTo = want;
    _fade = 0;
  }
  if (_fade < 1) {
    float duration = colors.fadeDuration;
    // With a duration of 0.1 s, a frame of 0.02 s adds 0.2. A duration of zero ends the fade at
    // once and avoids the division.
    _fade = duration > 0 ? std::min(1.0f, _fade + runtime().deltaTime() / duration) : 1.0f;
    _tint = Color::Lerp(_tintFrom, _tintTo, _fade);
  }
  target->transitionTint = _tint;
}

void Selectable::OnDisable() {
  // Clearing the flags keeps a control from coming back still highlighted or pressed.
  _hovered = false;
  _pressed = false;
  _tintApplied = false;
  if (transition == SelectableTransition::ColorTint)
    if (Graphic* target = TargetGraphic()) target->transitionTint = Color::White();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  // The value and the mark are updated before listeners run, so they see the new state, and
  // setting the same value again from a listener stops at the comparison above.
  ShowState();
  onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Update() {
  Selectable::Update();
  ShowState();
}

void Toggle::ShowState() {
  if (SceneObject* mark = graphic.Resolve(sceneObject()); mark && mark->activeSelf() != _isOn) mark->SetActive(_isOn);
}

}  // namespace Engine
