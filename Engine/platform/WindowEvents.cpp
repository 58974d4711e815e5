/*
 * Puts a made-up window event in SDL's queue, to be polled like one from the window system.
 */
#include "Engine/platform/WindowEvents.h"

#include <SDL.h>

#include "Engine/platform/Window.h"

namespace Engine {

bool PostWindowEvent(Window& window, WindowEventKind kind, int width, int height) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window.WindowId();
  switch (kind) {
    case WindowEventKind::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowEventKind::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowEventKind::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowEventKind::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case WindowEventKind::Resized:
      if (width <= 0 || height <= 0) return false;
      // The window is really resized, since SdlInputSource takes the size from the window and not
      // from data1 and data2.
      SDL_SetWindowSize(window.sdlWindow(), width, height);
      e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      e.window.data1 = width;
      e.window.data2 = height;
      break;
  }
  // 1 means queued; 0 means an event filter dropped it, and a negative value is an error.
  return SDL_PushEvent(&e) == 1;
}

}  // namespace Engine
