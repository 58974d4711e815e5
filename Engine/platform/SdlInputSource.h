#pragma once
// Feeds the input state from SDL's event queue at the start of every frame.
//   mouse        position in output pixels (window points × the HiDPI scale), buttons, wheel
//   touches      SDL finger events, in output pixels; SDL also moves the mouse for the first
//                finger, as it does by default, so mouse-only code works on touch screens
//   keys         mapped to KeyCode (keys without a KeyCode are left out); typed text as UTF-8
//   window       closing it asks the runtime to quit; losing focus or being minimised lets go of
//                everything held and pauses the application, getting it back resumes it
#include <cstdint>
#include <functional>

#include "Engine/input/Input.h"

namespace Engine {

class Window;

class SdlInputSource final : public IInputSource {
public:
  // `window` gives the point-to-pixel scale; without one, window points are taken as pixels.
  explicit SdlInputSource(const Window* window = nullptr) : _window(window) {}
  void Pump(Input& input, Runtime& runtime) override;
  bool paused() const { return _paused; }
  // Called when the window's contents were lost or hidden and must be drawn again (exposed,
  // restored, resized), so a renderer that skips unchanged frames repaints.
  std::function<void()> onRepaintNeeded;

  // The KeyCode for an SDL key code (SDL_Keycode); KeyCode::None when there is none.
  static KeyCode MapKey(int32_t sdlKey);

private:
  void SetPaused(bool paused, Input& input, Runtime& runtime);
  const Window* _window;
  bool _paused = false;
};

}  // namespace Engine
