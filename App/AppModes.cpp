#include "App/AppModes.h"

#include <memory>

#include "App/DemoScene.h"
#include "App/ProcessServices.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"

namespace App {
namespace {

// What every mode builds before its first frame.
void BuildWorld(Engine::Runtime& runtime) { BuildDemoScene(runtime); }

}  // namespace

int RunHeadless(const AppOptions& options) {
  Engine::Runtime runtime(std::make_unique<Engine::FixedStepClock>());
  ProcessServices services(options, runtime);
  BuildWorld(runtime);
  runtime.RunFrames(options.frames.value_or(1));
  runtime.SendApplicationQuit();
  Engine::Log::Info("Headless run finished after " + std::to_string(runtime.frameCount()) + " frames");
  return 0;
}

int RunWindow(const AppOptions& options) {
  Engine::WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  std::string error;
  auto window = Engine::Window::Open(windowOptions, &error);
  if (!window) {
    Engine::Log::Error("Cannot open the window: " + error);
    return 1;
  }
  Engine::Log::Info("Window open: " + std::to_string(window->OutputSize().width) + "x" +
                    std::to_string(window->OutputSize().height) + " pixels, renderer " + window->RendererName());

  // Declared in this order so they go in reverse: the scene first, then drawing, then the window.
  Engine::RenderSystem renderSystem(window->renderer());
  Engine::SdlInputSource input(window.get());
  int exitCode = 0;
  {
    Engine::Runtime runtime(std::make_unique<Engine::RealClock>());
    runtime.targetFrameRate = 60;
    runtime.SetInputSource(&input);
    runtime.SetDrawStep(&renderSystem);
    ProcessServices services(options, runtime);
    BuildWorld(runtime);

    int framesRun = 0;
    while (!runtime.QuitRequested() && (!options.frames || framesRun < *options.frames)) {
      runtime.clock().WaitForFrame(runtime.targetFrameRate);
      runtime.Tick();
      ++framesRun;
    }
    // The frame just shown is gone once presented; draw the same state again to save it.
    if (options.screenshot && !renderSystem.CaptureFrame(runtime, *options.screenshot)) exitCode = 1;

    runtime.SendApplicationQuit();
    runtime.SetDrawStep(nullptr);
    runtime.SetInputSource(nullptr);
  }
  return exitCode;
}

}  // namespace App
