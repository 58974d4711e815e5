#pragma once
// The frame loop of every window mode: frames on the runtime's clock until the window closes or
// --frames have run, then the --screenshot of the final state.
#include <functional>

#include "App/AppOptions.h"

namespace Engine {
class RenderSystem;
class Runtime;
}  // namespace Engine

namespace App {

// Returns the exit code: 0, or 1 when the screenshot could not be saved. `afterFrame` (may be
// empty) runs after each frame with the number of frames run so far.
int RunWindowFrames(Engine::Runtime& runtime, Engine::RenderSystem& renderSystem, const AppOptions& options,
                    const std::function<void(int framesRun)>& afterFrame = {});

}  // namespace App
