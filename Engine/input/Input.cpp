/*
 * Turns raw presses, moves and releases into per-frame state that game code queries. BeginFrame
 * clears the last frame's edges, then a source feeds events; calling it after the feed would wipe
 * them. Held flags outlast the frame, while down and up edges are set only when a held flag
 * changes.
 */
#include "Engine/input/Input.h"

#include <algorithm>

namespace Engine {

void Input::BeginFrame() {
  _mouseDown.fill(false);
  _mouseUp.fill(false);
  _keyDown.fill(false);
  _keyUp.fill(false);
  _scroll = {};
  _text.clear();
  _keysCaptured = false;
  for (const auto& [owner, captures] : _keyOwners)
    if (captures && captures()) _keysCaptured = true;
  std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::SetKeyCapture(const void* owner, std::function<bool()> captures) {
  std::erase_if(_keyOwners, [owner](const auto& entry) { return entry.first == owner; });
  if (captures) _keyOwners.emplace_back(owner, std::move(captures));
}

void Input::PressMouse(int button) {
  if (!Valid(button)) return;
  // Only a change from up to down makes an edge. Press and release within one frame leave both
  // edges set and the button not held.
  if (!_mouseHeld[button]) _mouseDown[button] = true;
  _mouseHeld[button] = true;
}

void Input::ReleaseMouse(int button) {
  if (!Valid(button)) return;
  if (_mouseHeld[button]) _mouseUp[button] = true;
  _mouseHeld[button] = false;
}

// Skips finished touches, so a finger id can be used again in the frame its old touch ended.
Touch* Input::FindTouch(int fingerId) {
  for (auto& t : _touches)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::TouchDown(int fingerId, Vector2 position) {
  if (FindTouch(fingerId)) return;
  _touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, Vector2 position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  // Moves add up: from x 10 to 14 and then 20 in one frame gives a delta of 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  // Began outlasts a move in the same frame, or queries would miss the start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vector2 position, bool canceled) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::PressKey(KeyCode key) {
  size_t i = Index(key);
  if (i >= KeyCount) return;
  if (!_keyHeld[i]) _keyDown[i] = true;
  _keyHeld[i] = true;
}

void Input::ReleaseKey(KeyCode key) {
  size_t i = Index(key);
  if (i >= KeyCount) return;
  if (_keyHeld[i]) _keyUp[i] = true;
  _keyHeld[i] = false;
}

void Input::ReleaseAll() {
  // Goes through ReleaseMouse so that only held buttons get an up edge.
  for (int b = 0; b < MouseButtonCount; ++b) ReleaseMouse(b);
  for (size_t i = 0; i < KeyCount; ++i) ReleaseKey(static_cast<KeyCode>(i));
  for (auto& t : _touches)
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
}

}  // namespace Engine
