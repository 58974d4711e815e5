#pragma once
// The ways the program can run. Each returns the process exit code.
#include "App/AppOptions.h"

namespace App {

// No window: the fixed-step clock, no drawing, `--frames` frames.
int RunHeadless(const AppOptions& options);
// The window on the real clock at the target frame rate, until it is closed or `--frames` have run.
int RunWindow(const AppOptions& options);

}  // namespace App
