#pragma once
// Input from a script instead of a device: for tests and for replaying tap logs. Each event says
// on which frame it lands; frame numbers are the runtime's frameCount() during that frame (the
// first Tick is frame 1). Events for the same frame apply in the order they were added. An event
// whose frame has already passed when it is added lands on the next frame.
#include <cstddef>
#include <deque>
#include <string>

#include "Engine/input/Input.h"

namespace Engine {

enum class ScriptedEventKind {
  MouseMove, MouseDown, MouseUp, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text
};

struct ScriptedEvent {
  long long frame = 1;
  ScriptedEventKind kind = ScriptedEventKind::MouseMove;
  Vector2 position;     // mouse and touch positions in screen pixels; the wheel's delta
  int index = 0;        // mouse button (0 left, 1 right, 2 middle) or finger id
  KeyCode key = KeyCode::None;
  std::string text;
};

class ScriptedInputSource final : public IInputSource {
public:
  void Add(ScriptedEvent event);

  // Shorthands. MouseDown/MouseUp/Touch* also place the pointer at `position`.
  void MouseMove(long long frame, Vector2 position);
  void MouseDown(long long frame, Vector2 position, int button = 0);
  void MouseUp(long long frame, Vector2 position, int button = 0);
  // Press on `frame`, release on the next one.
  void Click(long long frame, Vector2 position, int button = 0);
  void Wheel(long long frame, Vector2 delta);
  void TouchDown(long long frame, int fingerId, Vector2 position);
  void TouchMove(long long frame, int fingerId, Vector2 position);
  void TouchUp(long long frame, int fingerId, Vector2 position);
  void TouchCancel(long long frame, int fingerId, Vector2 position);
  // Finger down on `frame`, up on the next one at the same place.
  void Tap(long long frame, int fingerId, Vector2 position);
  void KeyDown(long long frame, KeyCode key);
  void KeyUp(long long frame, KeyCode key);
  void Text(long long frame, std::string utf8);

  void Pump(Input& input, Runtime& runtime) override;

  size_t Pending() const { return _events.size(); }
  bool Empty() const { return _events.empty(); }
  // The last frame that has an event waiting; 0 when none.
  long long LastFrame() const;
  void Clear() { _events.clear(); }

private:
  static void Apply(const ScriptedEvent& event, Input& input);
  std::deque<ScriptedEvent> _events;  // sorted by frame; equal frames in the order added
  long long _pumpedFrame = 0;         // the last frame that took its events
};

}  // namespace Engine
