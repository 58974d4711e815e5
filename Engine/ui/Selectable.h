#pragma once
// Base of the controls (button, toggle, slider, drop-down, input field): whether it reacts
// (`interactable`, and every CanvasGroup above it), and a colour transition that tints its target
// graphic (by default the graphic on its own object) for the normal, hovered, pressed and
// disabled states, fading over `fadeDuration` seconds.
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/ui/ObjectLink.h"
#include "Engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
  Selectable() = default;
  // A copy has the same settings and starts in the normal state.
  Selectable(const Selectable& other)
      : Component(other),
        interactable(other.interactable),
        transition(other.transition),
        colors(other.colors),
        targetGraphic(other.targetGraphic) {}

  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  ObjectLink targetGraphic;  // empty: the graphic on this object

  // Own flag and every CanvasGroup above.
  bool IsInteractable() const;
  bool IsHovered() const { return _hovered; }
  bool IsPressed() const { return _pressed; }
  Graphic* TargetGraphic() const;
  // The tint the current state asks for.
  Color StateColor() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void Update() override;
  void OnDisable() override;

private:
  bool _hovered = false;
  bool _pressed = false;
  Color _tintFrom{1, 1, 1, 1};
  Color _tintTo{1, 1, 1, 1};
  Color _tint{1, 1, 1, 1};
  float _fade = 1;  // 0..1 through the current fade
  bool _tintApplied = false;
};

// Calls onClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
  UiEvent<> onClick;
  void OnPointerClick(const PointerEventData& event) override;
  std::string TypeName() const override { return "Button"; }
};

// A switch: a click flips isOn; `graphic` (a check mark object) is shown exactly when it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
  ObjectLink graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  // Tells the listeners when the value changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& event) override;
  void Awake() override { ShowState(); }
  void Update() override;
  std::string TypeName() const override { return "Toggle"; }

private:
  void ShowState();
  bool _isOn = false;
};

}  // namespace Engine
