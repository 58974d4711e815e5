#pragma once
// One process of a soak run: opens the saved-records store of --data-dir and the asset catalogue
// as the game does, builds the board scene the game builds (ArrowCore::BuildBoardScene, with the
// desktop keys component), and plays its levels one after the other with the random player on a
// fixed-step clock. Each level is played for its taps (and a bounded number of frames), a lost
// level is revived or restarted at random, a won one ends early; then the saved level moves on,
// so the next process starts where this one stopped.
//
// Prints "level N: ..." per level with VmRSS/VmHWM, then "soak: ..." with the process totals.
// Exit codes: 0 done, 1 a broken expectation (see the message), 2 a level could not be loaded,
// 3 the store did not hold the saved level asked for with --expect-saved.
#include <iosfwd>

#include "SoakOptions.h"

namespace Soak {

int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Soak
