#include "Engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/render/Screen.h"
#include "Engine/render/SdlRenderer.h"

namespace Engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<Window> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::unique_ptr<Window> window(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("cannot start SDL video: ") + SDL_GetError());
  window->_startedVideo = true;  // from here the destructor undoes what was done

  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");  // real pixels on scaled Windows screens
#endif
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  const int width = std::max(options.width, options.minimumWidth);
  const int height = std::max(options.height, options.minimumHeight);
  window->_window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window->_window) return fail(std::string("cannot open the window: ") + SDL_GetError());

  // No type flag: SDL takes an accelerated renderer when there is one and software otherwise
  // (the dummy video driver has only software).
  window->_sdlRenderer = SDL_CreateRenderer(window->_window, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!window->_sdlRenderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
  window->_renderer = std::make_unique<SdlRenderer>(window->_sdlRenderer);
  // After the renderer: an OpenGL renderer may make the system window anew, without the old
  // one's size hints.
  if (options.minimumWidth > 0 || options.minimumHeight > 0)
    SDL_SetWindowMinimumSize(window->_window, std::max(options.minimumWidth, 1), std::max(options.minimumHeight, 1));
  Screen::SetSize(window->OutputSize());
  return window;
}

Window::~Window() {
  _renderer.reset();  // its textures go before the SDL renderer
  if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

IRenderer& Window::renderer() { return *_renderer; }

PixelSize Window::OutputSize() const { return _renderer->OutputSize(); }

PixelSize Window::SizeInPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

Vector2 Window::PixelScale() const {
  PixelSize pixels = OutputSize(), points = SizeInPoints();
  if (points.width <= 0 || points.height <= 0 || pixels.width <= 0 || pixels.height <= 0) return {1, 1};
  return {static_cast<float>(pixels.width) / static_cast<float>(points.width),
          static_cast<float>(pixels.height) / static_cast<float>(points.height)};
}

uint32_t Window::WindowId() const { return SDL_GetWindowID(_window); }

std::string Window::RendererName() const { return _renderer->BackendName(); }

bool Window::PacedByDisplay() const { return _renderer->PresentWaitsForDisplay(); }

uint64_t Window::PresentedFrames() const { return _renderer->PresentCount(); }

}  // namespace Engine
