/*
 * Replays a queue of input events into an Input, frame by frame. The shorthands build a
 * ScriptedEvent and hand it to Add, which keeps the queue sorted; Pump takes the events now due
 * from the front and Apply turns them into calls on Input. Pump does not call BeginFrame, so that
 * has to run before it, or the edges it sets would be cleared.
 */
#include "Engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "Engine/core/Runtime.h"

namespace Engine {

void ScriptedInputSource::Add(ScriptedEvent event) {
  // With frame 5 pumped, an event for 3 moves to 6; one for 9 stays at 9.
  event.frame = std::max(event.frame, _pumpedFrame + 1);
  // After every event of the same frame or earlier, so equal frames keep the order added.
  auto at = std::upper_bound(_events.begin(), _events.end(), event.frame,
                             [](long long frame, const ScriptedEvent& e) { return frame < e.frame; });
  _events.insert(at, std::move(event));
}

void ScriptedInputSource::MouseMove(long long frame, Vector2 position) {
  Add({frame, ScriptedEventKind::MouseMove, position, 0, KeyCode::None, {}});
}
void ScriptedInputSource::MouseDown(long long frame, Vector2 position, int button) {
  Add({frame, ScriptedEventKind::MouseDown, position, button, KeyCode::None, {}});
}
void ScriptedInputSource::MouseUp(long long frame, Vector2 position, int button) {
  Add({frame, ScriptedEventKind::MouseUp, position, button, KeyCode::None, {}});
}
void ScriptedInputSource::Click(long long frame, Vector2 position, int button) {
  // With frame 4 still ahead, the press waits for 4 and the release for 5, so the button reads as
  // held during 4.
  MouseDown(frame, position, button);
  MouseUp(frame + 1, position, button);
}
void ScriptedInputSource::Wheel(long long frame, Vector2 delta) {
  // The delta travels in the position field; Apply reads it back from there.
  Add({frame, ScriptedEventKind::Wheel, delta, 0, KeyCode::None, {}});
}
void ScriptedInputSource::TouchDown(long long frame, int fingerId, Vector2 position) {
  // The finger id shares the index field with mouse buttons; the kind tells which it is.
  Add({frame, ScriptedEventKind::TouchDown, position, fingerId, KeyCode::None, {}});
}
void ScriptedInputSource::TouchMove(long long frame, int fingerId, Vector2 position) {
  Add({frame, ScriptedEventKind::TouchMove, position, fingerId, KeyCode::None, {}});
}
void ScriptedInputSource::TouchUp(long long frame, int fingerId, Vector2 position) {
  Add({frame, ScriptedEventKind::TouchUp, position, fingerId, KeyCode::None, {}});
}
void ScriptedInputSource::TouchCancel(long long frame, int fingerId, Vector2 position) {
  Add({frame, ScriptedEventKind::TouchCancel, position, fingerId, KeyCode::None, {}});
}
void ScriptedInputSource::Tap(long long frame, int fingerId, Vector2 position) {
  TouchDown(frame, fingerId, position);
  TouchUp(frame + 1, fingerId, position);
}
void ScriptedInputSource::KeyDown(long long frame, KeyCode key) {
  Add({frame, ScriptedEventKind::KeyDown, {}, 0, key, {}});
}
void ScriptedInputSource::KeyUp(long long frame, KeyCode key) { Add({frame, ScriptedEventKind::KeyUp, {}, 0, key, {}}); }
void ScriptedInputSource::Text(long long frame, std::string utf8) {
  Add({frame, ScriptedEventKind::Text, {}, 0, KeyCode::None, std::move(utf8)});
}

// The queue is sorted, so its last entry has the highest frame.
long long ScriptedInputSource::LastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

void ScriptedInputSource::Pump(Input& input, Runtime& runtime) {
  // Pump runs before the frame counter moves on: the frame being fed is the next one.
  long long frame = runtime.frameCount() + 1;
  _pumpedFrame = frame;
  // Stops at the first later event. If the pumped frame went from 5 straight to 8, events for 6, 7
  // and 8 would all apply now, in that order.
  while (!_events.empty() && _events.front().frame <= frame) {
    Apply(_events.front(), input);
    _events.pop_front();
  }
}

void ScriptedInputSource::Apply(const ScriptedEvent& e, Input& input) {
  switch (e.kind) {
    case ScriptedEventKind::MouseMove: input.SetMousePosition(e.position); break;
    case ScriptedEventKind::MouseDown:
      // An out-of-range button still moves the pointer; only the press is ignored.
      input.SetMousePosition(e.position);
      input.PressMouse(e.index);
      break;
    case ScriptedEventKind::MouseUp:
      input.SetMousePosition(e.position);
      input.ReleaseMouse(e.index);
      break;
    case ScriptedEventKind::Wheel: input.AddScroll(e.position); break;
    case ScriptedEventKind::TouchDown: input.TouchDown(e.index, e.position); break;
    // Input ignores moves and releases of a finger that has no TouchDown before them.
    case ScriptedEventKind::TouchMove: input.TouchMove(e.index, e.position); break;
    case ScriptedEventKind::TouchUp: input.TouchUp(e.index, e.position); break;
    case ScriptedEventKind::TouchCancel: input.TouchUp(e.index, e.position, true); break;
    case ScriptedEventKind::KeyDown: input.PressKey(e.key); break;
    case ScriptedEventKind::KeyUp: input.ReleaseKey(e.key); break;
    case ScriptedEventKind::Text: input.AddText(e.text); break;
  }
}

}  // namespace Engine
