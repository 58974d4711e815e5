/*
 * Empties SDL's event queue and translates the events into calls on Input and Runtime. Mouse
 * positions are scaled from window points to output pixels on the way, and key codes go through
 * MapKey. Focus, minimise and background events meet in SetPaused, which lets held input go before
 * it tells the runtime of a pause. Pump leaves BeginFrame to its caller, which must run it first
 * so that the new edges survive.
 */
#include "Engine/platform/SdlInputSource.h"

#include <SDL.h>

#include "Engine/core/Runtime.h"
#include "Engine/platform/Window.h"
#include "Engine/render/Screen.h"

namespace Engine {
namespace {

// Gives Input's button index, or -1 for other buttons, such as the side ones, which Pump then
// drops.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

KeyCode SdlInputSource::MapKey(int32_t key) {
  // Relies on both enums listing the letters in order: SDLK_c is 2 past SDLK_a, so it gives A + 2,
  // which is C. A KeyCode put between A and Z would shift the rest.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // the plus key without shift on most layouts
    case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

void SdlInputSource::SetPaused(bool paused, Input& input, Runtime& runtime) {
  // Minimising can bring both a minimised and a focus-lost event; only the first gets past this,
  // so the runtime hears of the change once.
  if (paused == _paused) return;
  _paused = paused;
  if (paused) input.ReleaseAll();
  runtime.SendApplicationPause(paused);
}

void SdlInputSource::Pump(Input& input, Runtime& runtime) {
  Vector2 scale = _window ? _window->PixelScale() : Vector2{1, 1};
  SDL_Event e;
  // A quit request does not end the loop; the events behind it are still applied.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        runtime.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, input, runtime);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, input, runtime);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: runtime.RequestQuit(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, input, runtime); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false, input, runtime); break;
          case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false, input, runtime);
            if (onRepaintNeeded) onRepaintNeeded();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            if (onRepaintNeeded) onRepaintNeeded();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (onRepaintNeeded) onRepaintNeeded();
            if (_window) {
              Screen::SetSize(_window->OutputSize());
              // Events later in this same queue need the new scale.
              scale = _window->PixelScale();
            }
            break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
        // At scale 2 a motion to (100, 50) becomes pixel (200, 100).
        input.SetMousePosition({static_cast<float>(e.motion.x) * scale.x, static_cast<float>(e.motion.y) * scale.y});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        input.SetMousePosition({static_cast<float>(e.button.x) * scale.x, static_cast<float>(e.button.y) * scale.y});
        int button = MouseButtonIndex(e.button.button);
        if (button < 0) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.PressMouse(button);
        else
          input.ReleaseMouse(button);
        break;
      }
      case SDL_MOUSEWHEEL: {
        // SDL reports flipped scrolling with the signs reversed; the factor turns them back.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.AddScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        PixelSize out = _window ? _window->OutputSize() : Screen::size();
        // Finger coordinates run from 0 to 1 across the window: 0.5 on an output 1080 wide gives
        // pixel 540.
        Vector2 at{e.tfinger.x * static_cast<float>(out.width), e.tfinger.y * static_cast<float>(out.height)};
        int finger = static_cast<int>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
          input.TouchDown(finger, at);
        else if (e.type == SDL_FINGERMOTION)
          input.TouchMove(finger, at);
        else
          input.TouchUp(finger, at);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        KeyCode key = MapKey(e.key.keysym.sym);
        // None is index 0, a valid slot, so PressKey would record it as a held key.
        if (key == KeyCode::None) break;
        // Key repeats also arrive as SDL_KEYDOWN; PressKey makes a down edge only from the first.
        if (e.type == SDL_KEYDOWN)
          input.PressKey(key);
        else
          input.ReleaseKey(key);
        break;
      }
      case SDL_TEXTINPUT:
        input.AddText(e.text.text);
        break;
      default:
        break;
    }
  }
}

}  // namespace Engine
