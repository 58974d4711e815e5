#pragma once
// Runs the frames of a runtime on its fixed-step clock, letting every load asked for so far finish
// before each frame. Game time holds while a load is on its way, so a run takes the same frames
// and reaches each state at the same game time however slowly the files arrive: the headless game,
// the automatic player's sessions, the monkey and the tests all step their frames through this.
#include <functional>

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Runtime.h"

namespace Engine {

class FixedStepDriver {
public:
  FixedStepDriver(Runtime& runtime, AssetCatalogue& catalogue) : _runtime(runtime), _catalogue(catalogue) {}

  // Waits for the loads asked for so far (their answers then come in this frame), then runs a frame.
  void Step() {
    _catalogue.WaitIdle();
    _runtime.Tick();
  }
  // Up to `frames` frames, fewer when the runtime is asked to quit; returns the frames run.
  int Run(int frames) {
    int run = 0;
    for (; run < frames && !_runtime.QuitRequested(); ++run) Step();
    return run;
  }
  // Frames until `done` answers true (asked before each frame) or `maxFrames` have run; returns
  // whether it became true.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

private:
  Runtime& _runtime;
  AssetCatalogue& _catalogue;
};

}  // namespace Engine
