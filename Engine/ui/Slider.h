#pragma once
// A horizontal slider on a SliderModel (its value, range and change listeners). Pressing or
// dragging anywhere on it moves the value to the pointer: the pointer's place across the handle's
// slide area (the handle's parent; without a handle, the fill's parent; without either, the
// slider itself). Each frame it shows the value: the fill rectangle's anchors span from the start
// to the value, the handle's anchors sit on the value.
//
//   slider->model().AddListener([](float v) { ... });   // onValueChanged
//   slider->SetValueWithoutNotify(0.5f);
#include "Engine/ui/Selectable.h"
#include "Engine/ui/SliderModel.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft };

class Slider : public Selectable, public IDragHandler {
public:
  Slider() = default;
  // A copy has the same range and value and no listeners.
  Slider(const Slider& other);

  ObjectLink fillRect;
  ObjectLink handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;

  SliderModel& model() { return _model; }
  const SliderModel& model() const { return _model; }
  float minValue() const { return _model.minValue(); }
  float maxValue() const { return _model.maxValue(); }
  float value() const { return _model.value(); }
  float normalizedValue() const;
  void SetRange(float minValue, float maxValue) { _model.SetRange(minValue, maxValue); }
  // Clamped (and rounded with wholeNumbers); listeners hear of a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool DragsAtOnce() const override { return true; }
  void Update() override;
  // Places the fill and the handle for the current value.
  void UpdateVisuals();
  std::string TypeName() const override { return "Slider"; }

private:
  float Snap(float v) const;
  void SetFromPointer(Vector2 screenPoint);
  SliderModel _model;
};

}  // namespace Engine
