#pragma once
// The play modes: a level (or one level file) on the board, in the window or headless, with an
// optional tap log. Returns the process exit code: 0 done, 1 run-time failure (window,
// screenshot), 2 a level or tap file that cannot be read or is not valid.
#include "App/AppOptions.h"
#include "App/PlayArgs.h"

namespace App {

int RunPlay(const AppOptions& options, const PlayArgs& play);

}  // namespace App
