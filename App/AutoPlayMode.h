#pragma once
// The automatic player without a window:
//   unspool --headless --autoplay --level N | --level-file F [--levels A-B] [--assets DIR] [--data-dir DIR] [--log]
// plays each level with the automatic player on the fixed-step clock and prints one line per
// level ("level N: win|lose taps=T collisions=C frames=F") and a final "N passed, M failed".
// A level counts as passed when it was won. Exit status: 0 every level won, 1 some level not
// won, 2 a wrong command line or a level file that cannot be read.
#include "App/CommandLine.h"

namespace App {

// Whether the command line asks for the automatic player (--autoplay).
int RunAutoPlay(const CommandLine& line);

}  // namespace App
