#pragma once
// One run of a window mode, from the window to the last frame: the window from the command line's
// size, the drawing (the render system, optionally skipping frames that look like the last one
// shown), the window's input, the runtime on its clock and the interface overlay; the frame loop
// until the window closes or --frames have run, the --screenshot of the final state; then the
// application-quit message and the tear-down in order (runtime, input, drawing, window).
//
// A mode makes its own services after the session and lets them go before it, so they outlive
// every frame and the quit message:
//   auto session = WindowSession::Open(options, setup);  if (!session) return 1;
//   ProcessServices services(options, session->runtime());
//   ...
//   return session->RunFrames(options);
#include <functional>
#include <memory>

#include "App/AppOptions.h"
#include "Engine/platform/Window.h"

namespace Engine {
class RenderSystem;
class RepaintFilter;
class IInputSource;
class Runtime;
class SdlInputSource;
class UiOverlay;
}  // namespace Engine

namespace App {

struct WindowSessionSetup {
  bool window = true;               // false: headless, nothing opened or drawn
  const char* title = nullptr;      // the window's title; the game's own when none
  int width = 0, height = 0;        // the window's size when the command line gives none; 0: the command line's
  bool skipUnchangedFrames = true;  // frames that look like the last one shown are neither drawn nor presented
  bool fixedClock = false;          // the fixed-step clock, frames as fast as they run; else the real one at 60
  bool uiOverlay = true;            // draw the runtime's interface after the world
};

class WindowSession {
public:
  // Opens the window and makes the runtime; none, with the reason in the log, when the window
  // cannot be opened.
  static std::unique_ptr<WindowSession> Open(const AppOptions& options, const WindowSessionSetup& setup);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  Engine::Runtime& runtime() { return *_runtime; }
  Engine::Window* window() { return _window.get(); }                  // none when headless
  Engine::RenderSystem* renderSystem() { return _renderSystem.get(); }  // none when headless
  Engine::IInputSource* windowInput();                                 // none when headless

  // Runs frames on the runtime's clock until the window closes or --frames have run, saves the
  // --screenshot, then ends the run (Finish). Returns the exit code: 0, or 1 when the screenshot
  // could not be saved. `beforeFrame` and `afterFrame` (each may be empty) run around each frame,
  // `afterFrame` with the number of frames run so far.
  int RunFrames(const AppOptions& options, const std::function<void()>& beforeFrame = {},
                const std::function<void(int framesRun)>& afterFrame = {});
  // The application-quit message, then drawing and input taken off the runtime. Once; the
  // destructor calls it when RunFrames did not.
  void Finish();

private:
  WindowSession() = default;

  std::unique_ptr<Engine::Window> _window;
  std::unique_ptr<Engine::RepaintFilter> _repaint;
  std::unique_ptr<Engine::RenderSystem> _renderSystem;
  std::unique_ptr<Engine::SdlInputSource> _input;
  std::unique_ptr<Engine::Runtime> _runtime;
  std::unique_ptr<Engine::UiOverlay> _ui;
  bool _finished = false;
};

}  // namespace App
