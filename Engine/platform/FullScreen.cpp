/*
 * Reads and switches full screen through SDL; without an SDL window both the query and the switch
 * give false.
 */
#include "Engine/platform/FullScreen.h"

#include <SDL.h>

#include "Engine/core/Log.h"
#include "Engine/platform/Window.h"

namespace Engine {

bool IsFullScreen(const Window& window) {
  // This flag includes the SDL_WINDOW_FULLSCREEN bit, so a window in mode-changing full screen
  // counts too.
  return window.sdlWindow() && (SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SetFullScreen(Window& window, bool fullScreen) {
  if (!window.sdlWindow()) return false;
  if (SDL_SetWindowFullscreen(window.sdlWindow(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Full screen could not be ") + (fullScreen ? "entered: " : "left: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace Engine
