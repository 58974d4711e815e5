#pragma once
// Window events put on SDL's queue as the window system would send them, for tests and for the
// headless checks of the desktop behaviour: the next SdlInputSource::Pump reads them exactly like
// real ones.
namespace Engine {

class Window;

enum class WindowEventKind { FocusLost, FocusGained, Minimised, Restored, Resized };

// `width` and `height` (window points) are used for Resized only, which also resizes the window
// itself so its renderer's output follows. False when SDL cannot queue the event.
bool PostWindowEvent(Window& window, WindowEventKind kind, int width = 0, int height = 0);

}  // namespace Engine
