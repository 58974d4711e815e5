#pragma once
// What every window mode shares: opening the window from the command line's size, and the frame
// loop: frames on the runtime's clock until the window closes or --frames have run, then the
// --screenshot of the final state.
#include <functional>
#include <memory>

#include "App/AppOptions.h"
#include "Engine/core/Clock.h"
#include "Engine/platform/Window.h"

namespace Engine {
class RenderSystem;
class Runtime;
}  // namespace Engine

namespace App {

// The window options with the size the command line asked for.
Engine::WindowOptions WindowOptionsFrom(const AppOptions& options);
// Opens the window; none, with the reason in the log, when it cannot.
std::unique_ptr<Engine::Window> OpenWindow(const Engine::WindowOptions& windowOptions);

// The frame clock for a window: on the real clock, and where presents wait for the display, not
// sleeping after a frame that was presented as well.
std::unique_ptr<Engine::RealClock> WindowClock(const Engine::Window& window);

// Returns the exit code: 0, or 1 when the screenshot could not be saved. `afterFrame` (may be
// empty) runs after each frame with the number of frames run so far.
int RunWindowFrames(Engine::Runtime& runtime, Engine::RenderSystem& renderSystem, const AppOptions& options,
                    const std::function<void(int framesRun)>& afterFrame = {});

}  // namespace App
