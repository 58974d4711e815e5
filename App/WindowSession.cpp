/*
 * Builds, runs and takes down everything a window mode needs. Opening links the parts in a chain:
 * window, optional repaint filter, render system and input, then the runtime, which is given the
 * drawing and the input. These links are plain pointers and references, so the order of
 * destruction matters and is spelled out in the destructor. Headless sessions have just the
 * runtime, and the other steps test for the missing parts.
 */
#include "App/WindowSession.h"

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/RepaintFilter.h"
#include "Engine/ui/EventSystem.h"

namespace App {

std::unique_ptr<WindowSession> WindowSession::Open(const AppOptions& options, const WindowSessionSetup& setup) {
  std::unique_ptr<WindowSession> session(new WindowSession());
  if (setup.window) {
    Engine::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // A mode's own size stands unless the command line asked for one.
    bool defaultSize = options.windowWidth == AppOptions{}.windowWidth && options.windowHeight == AppOptions{}.windowHeight;
    // Both sizes must be positive to replace the default: a setup of 800 by 0 keeps the command
    // line's size.
    if (defaultSize && setup.width > 0 && setup.height > 0) {
      windowOptions.width = setup.width;
      windowOptions.height = setup.height;
    }
    windowOptions.minimumWidth = kMinimumWindowWidth;
    windowOptions.minimumHeight = kMinimumWindowHeight;
    windowOptions.vsync = options.vsync;
    if (setup.title) windowOptions.title = setup.title;
    std::string error;
    session->_window = Engine::Window::Open(windowOptions, &error);
    if (!session->_window) {
      Engine::Log::Error("Cannot open the window: " + error);
      return nullptr;
    }
    Engine::IRenderer* renderer = &session->_window->renderer();
    if (setup.skipUnchangedFrames) {
      // The filter stands between the render system and the window's renderer, so it has to go
      // after the former and before the latter.
      session->_repaint = std::make_unique<Engine::RepaintFilter>(*renderer);
      renderer = session->_repaint.get();
    }
    session->_renderSystem = std::make_unique<Engine::RenderSystem>(*renderer);
    session->_input = std::make_unique<Engine::SdlInputSource>(session->_window.get());
    if (Engine::RepaintFilter* repaint = session->_repaint.get())
      session->_input->onRepaintNeeded = [repaint] { repaint->RequestRepaint(); };
  }
  if (setup.fixedClock) {
    session->_runtime = std::make_unique<Engine::Runtime>(std::make_unique<Engine::FixedStepClock>());
  } else {
    auto clock = std::make_unique<Engine::RealClock>();
    // Where presents wait for the display, a presented frame has waited already: the clock does
    // not sleep after it as well.
    if (Engine::Window* window = session->_window.get(); window && window->PacedByDisplay()) {
      Engine::Log::Info("Frames wait for the display's refresh (vsync)");
      // The runtime owns this clock and is destroyed before the window, so the raw pointer stays
      // valid for the clock's whole life.
      clock->PaceByPresents([window] { return window->PresentedFrames(); });
    }
    session->_runtime = std::make_unique<Engine::Runtime>(std::move(clock));
  }
  session->_runtime->targetFrameRate = 60;
  if (session->_renderSystem) {
    session->_runtime->SetDrawStep(session->_renderSystem.get());
    session->_runtime->SetInputSource(session->_input.get());
    if (setup.uiOverlay) {
      session->_ui = std::make_unique<Engine::UiOverlay>(*session->_runtime);
      session->_renderSystem->AddOverlay(session->_ui.get(), 100);
    }
  }
  return session;
}

// Finish comes first because it needs a live runtime. The overlay then leaves the render system
// before it is freed, and the input goes before the filter its repaint callback points to.
WindowSession::~WindowSession() {
  Finish();
  if (_renderSystem && _ui) _renderSystem->RemoveOverlay(_ui.get());
  _ui.reset();
  _runtime.reset();
  _input.reset();
  _renderSystem.reset();
  _repaint.reset();
  _window.reset();
}

Engine::IInputSource* WindowSession::windowInput() { return _input.get(); }

int WindowSession::RunFrames(const AppOptions& options, const std::function<void()>& beforeFrame,
                             const std::function<void(int framesRun)>& afterFrame) {
  Engine::Runtime& runtime = *_runtime;
  int framesRun = 0;
  while (!runtime.QuitRequested() && (!options.frames || framesRun < *options.frames)) {
    runtime.clock().WaitForFrame(runtime.targetFrameRate);
    if (beforeFrame) beforeFrame();
    runtime.Tick();
    ++framesRun;
    if (afterFrame) afterFrame(framesRun);
  }
  // The frame just shown is gone once presented; draw the same state again to save it.
  int exitCode = 0;
  // Headless there is no render system, so a screenshot request is passed over and the code stays
  // 0. The capture must precede Finish, which takes the drawing off the runtime.
  if (options.screenshot && _renderSystem && !_renderSystem->CaptureFrame(runtime, *options.screenshot)) exitCode = 1;
  Finish();
  return exitCode;
}

void WindowSession::Finish() {
  // No runtime means Open gave up on the window, so there is nothing to end.
  if (_finished || !_runtime) return;
  // Set before the message goes out, so a handler that ends the session again returns at once
  // instead of sending a second message.
  _finished = true;
  _runtime->SendApplicationQuit();
  _runtime->SetDrawStep(nullptr);
  _runtime->SetInputSource(nullptr);
}

}  // namespace App
