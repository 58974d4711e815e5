#pragma once
// Input state for one frame: touches, mouse buttons, position and wheel, keys and typed text.
// Screen coordinates are pixels of the drawing surface with the origin at the top left and y
// growing downward. A source (SDL events in the game, a script in tests) feeds the state at the
// start of each frame; game code only queries it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Engine/core/Math.h"

namespace Engine {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
  Plus, Minus, F1, F11, LeftShift, LeftControl, RightControl, PageUp, PageDown,
  Count
};

class Input {
public:
  static constexpr int MouseButtonCount = 3;  // 0 left, 1 right, 2 middle

  // ---- queries
  int touchCount() const { return static_cast<int>(_touches.size()); }
  Touch GetTouch(int index) const { return _touches.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return _touches; }
  bool GetMouseButton(int button) const { return Valid(button) && _mouseHeld[button]; }
  bool GetMouseButtonDown(int button) const { return Valid(button) && _mouseDown[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && _mouseUp[button]; }
  Vector2 mousePosition() const { return _mousePosition; }
  Vector2 mouseScrollDelta() const { return _scroll; }
  bool GetKey(KeyCode key) const { return _keyHeld[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return _keyDown[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return _keyUp[Index(key)]; }
  // UTF-8 text typed during this frame.
  const std::string& inputString() const { return _text; }
  // Whether the pointer (mouse or first touch) is over an interface element; answered by the
  // interface toolkit once it registers itself, false before.
  bool IsPointerOverUI() const { return _pointerOverUi ? _pointerOverUi() : false; }
  bool IsPointerOverUI(Vector2 screenPoint) const { return _pointerOverUiAt ? _pointerOverUiAt(screenPoint) : false; }
  // Whether a text entry (a focused input field, an immediate-mode text box) owned the keyboard
  // when this frame began: its keys and typed text are then the entry's alone, and shortcuts stay
  // quiet. Taken once per frame so that a key that ends the entry (Return, Esc) is not also read
  // as a shortcut later in the same frame.
  bool keysCaptured() const { return _keysCaptured; }
  // Either Control key held, or pressed during this frame (a quick Ctrl+key can press and let go
  // of both within one frame).
  bool ControlHeld() const {
    return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl) || GetKeyDown(KeyCode::LeftControl) ||
           GetKeyDown(KeyCode::RightControl);
  }

  // ---- feeding (input sources)
  // Clears what only lasts one frame: button and key edges, wheel, text; ended touches go away
  // and the others become stationary. Asks the keyboard owners whether one holds the keys.
  void BeginFrame();
  void SetMousePosition(Vector2 position) { _mousePosition = position; }
  void PressMouse(int button);
  void ReleaseMouse(int button);
  void AddScroll(Vector2 delta) { _scroll += delta; }
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position, bool canceled = false);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void AddText(const std::string& utf8) { _text += utf8; }
  void ReleaseAll();  // focus lost: every held button, key and touch lets go

  void SetPointerOverUiProvider(std::function<bool()> overNow, std::function<bool(Vector2)> overAt) {
    _pointerOverUi = std::move(overNow);
    _pointerOverUiAt = std::move(overAt);
  }

  // A keyboard owner: `captures` answers whether it holds the keys now. One per `owner`; a null
  // function removes that owner's entry.
  void SetKeyCapture(const void* owner, std::function<bool()> captures);

private:
  static bool Valid(int button) { return button >= 0 && button < MouseButtonCount; }
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  Touch* FindTouch(int fingerId);

  std::vector<Touch> _touches;
  std::array<bool, MouseButtonCount> _mouseHeld{}, _mouseDown{}, _mouseUp{};
  Vector2 _mousePosition;
  Vector2 _scroll;
  static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
  std::array<bool, KeyCount> _keyHeld{}, _keyDown{}, _keyUp{};
  std::string _text;
  std::function<bool()> _pointerOverUi;
  std::function<bool(Vector2)> _pointerOverUiAt;
  std::vector<std::pair<const void*, std::function<bool()>>> _keyOwners;
  bool _keysCaptured = false;
};

// Feeds the input state at the start of every frame.
class IInputSource {
public:
  virtual ~IInputSource() = default;
  virtual void Pump(Input& input, Runtime& runtime) = 0;
};

}  // namespace Engine
