/*
 * Turns the command line into window options, opens the window, makes the clock that suits it and
 * runs the frame loop. The window feeds the clock, and the loop waits on whatever clock the
 * runtime holds, so the window is opened first and closed last.
 */
#include "App/WindowLoop.h"

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/render/RenderSystem.h"

namespace App {

Engine::WindowOptions WindowOptionsFrom(const AppOptions& options) {
  Engine::WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.minimumWidth = kMinimumWindowWidth;
  windowOptions.minimumHeight = kMinimumWindowHeight;
  windowOptions.vsync = options.vsync;
  return windowOptions;
}

std::unique_ptr<Engine::Window> OpenWindow(const Engine::WindowOptions& windowOptions) {
  std::string error;
  auto window = Engine::Window::Open(windowOptions, &error);
  if (!window) Engine::Log::Error("Cannot open the window: " + error);
  return window;
}

std::unique_ptr<Engine::RealClock> WindowClock(const Engine::Window& window) {
  auto clock = std::make_unique<Engine::RealClock>();
  if (window.PacedByDisplay()) {
    Engine::Log::Info("Frames wait for the display's refresh (vsync)");
    // The clock keeps this callback, which refers to the window itself, so the window must outlive
    // the clock.
    clock->PaceByPresents([&window] { return window.PresentedFrames(); });
  }
  return clock;
}

int RunWindowFrames(Engine::Runtime& runtime, Engine::RenderSystem& renderSystem, const AppOptions& options,
                    const std::function<void(int framesRun)>& afterFrame) {
  int framesRun = 0;
  // The limit is tested before each frame: with a limit of 0 no frame runs, but a requested
  // screenshot is still drawn from the current state.
  while (!runtime.QuitRequested() && (!options.frames || framesRun < *options.frames)) {
    runtime.clock().WaitForFrame(runtime.targetFrameRate);
    runtime.Tick();
    ++framesRun;
    if (afterFrame) afterFrame(framesRun);
  }
  // The frame just shown is gone once presented; draw the same state again to save it.
  if (options.screenshot && !renderSystem.CaptureFrame(runtime, *options.screenshot)) return 1;
  return 0;
}

}  // namespace App
