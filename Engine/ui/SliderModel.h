#pragma once
// The state of a slider, apart from how it is drawn: a value inside [minValue, maxValue] and the
// listeners told when the value changes. The interface toolkit draws a slider from this model and
// moves it when the player drags; game code only talks to the model.
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class SliderModel {
public:
  using Listener = std::function<void(float)>;

  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  float value() const { return _value; }

  // Sets the range (swapped when given backwards) and keeps the value inside it; listeners hear
  // of a value that had to move.
  void SetRange(float minValue, float maxValue);
  // Clamps to the range; listeners are told when the value changed.
  void SetValue(float value);
  // Clamps to the range; tells nobody.
  void SetValueWithoutNotify(float value) { _value = Clamp(value); }

  // Listeners run in the order they were added; the id removes one again.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  size_t ListenerCount() const { return _listeners.size(); }

private:
  float Clamp(float v) const { return v < _min ? _min : (v > _max ? _max : v); }
  float _min = 0;
  float _max = 1;
  float _value = 0;
  int _nextId = 1;
  std::vector<std::pair<int, Listener>> _listeners;
};

}  // namespace Engine
