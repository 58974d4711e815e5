#include "Engine/ui/SliderModel.h"

namespace Engine {

void SliderModel::SetRange(float minValue, float maxValue) {
  if (maxValue < minValue) std::swap(minValue, maxValue);
  _min = minValue;
  _max = maxValue;
  SetValue(_value);
}

void SliderModel::SetValue(float value) {
  float clamped = Clamp(value);
  if (clamped == _value) return;
  _value = clamped;
  // A listener may add or remove listeners; this change reaches the ones held now.
  auto listeners = _listeners;
  for (auto& [id, listener] : listeners)
    if (listener) listener(_value);
}

int SliderModel::AddListener(Listener listener) {
  int id = _nextId++;
  _listeners.emplace_back(id, std::move(listener));
  return id;
}

void SliderModel::RemoveListener(int id) {
  std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace Engine
