#pragma once
// The desktop window: an SDL window with a renderer to draw into. HiDPI aware: on a high-density
// screen the renderer's output is larger than the window's size in points, and layout follows the
// output (Screen::size()).
#include <memory>
#include <string>

#include "Engine/render/IRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class SdlRenderer;

struct WindowOptions {
  std::string title = "Unspool";
  int width = 540;  // in points
  int height = 960;
  // The smallest size in points (0: none): the window cannot be made smaller, and a smaller
  // width or height asked for opens at this.
  int minimumWidth = 0;
  int minimumHeight = 0;
  bool resizable = true;
  // Present waits for the display's refresh where the renderer can (see Window::PacedByDisplay);
  // otherwise the frame loop paces itself on the real clock.
  bool vsync = false;
};

class Window {
public:
  // Starts SDL video and opens the window. Null, with the reason in `error`, on failure.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  IRenderer& renderer();
  PixelSize OutputSize() const;  // pixels of the drawing surface
  PixelSize SizeInPoints() const;
  // Output pixels per window point (1 on ordinary screens, 2 on most HiDPI ones).
  Vector2 PixelScale() const;
  uint32_t WindowId() const;
  std::string RendererName() const;
  // Whether presenting a frame waits for the display (vsync asked for and the renderer has it),
  // and how many frames have been presented.
  bool PacedByDisplay() const;
  uint64_t PresentedFrames() const;

  SDL_Window* sdlWindow() const { return _window; }

private:
  Window() = default;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _startedVideo = false;
};

}  // namespace Engine
