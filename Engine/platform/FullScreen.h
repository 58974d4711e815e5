#pragma once
// Full screen for the desktop window: the desktop-sized kind (the window covers its display at
// the display's own mode; no mode change), and back to the window it was. The renderer's output
// size follows, and with it Screen::size() once the size-change event has been read.
namespace Engine {

class Window;

bool IsFullScreen(const Window& window);
// False, with the reason in the log, when the window system refuses.
bool SetFullScreen(Window& window, bool fullScreen);
inline bool ToggleFullScreen(Window& window) { return SetFullScreen(window, !IsFullScreen(window)); }

}  // namespace Engine
