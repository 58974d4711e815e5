#pragma once
// The game with its screens, as a player meets it: the services made as the boot makes them, the
// board, the interface root, the game screen opened on the saved level (or the home screen).
//   unspool --screens [--open SCREEN] [--theme 1|2] [--lang CODE] [--level N] [--group a|b] [shared options]
// --open also selects this mode; --theme and --lang belong to it only when it is selected. --open shows one more screen
// (PanelSettings, PanelVictory, ...) over the game screen; --open PanelHome starts on the home
// screen. With --screenshot and no --data-dir the saved records live in a scratch folder, so a
// picture always shows a first run's state and the player's progress is left alone.
#include "App/CommandLine.h"

namespace App {

int RunScreens(const CommandLine& line);

}  // namespace App
