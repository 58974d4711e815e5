#pragma once
// One process life of a monkey run: the game from its boot on the saved records of `dataDir`, on
// the fixed-step clock, with input either drawn at random (aimed at what is on the screen) or
// replayed from a log. The life tells the parent what it does through `reportFd`, one line each:
//   E <event line>   an event (before it is applied; see MonkeyLog.h for the line)
//   L <level>        the saved level, at the start and whenever it changes
//   X <frame> <why>  a failure the life found; the life ends after it
//   F <frame>        the frame count reached, at the end
#include <optional>
#include <string>

#include "App/Monkey/MonkeyLog.h"

namespace App::Monkey {

struct LifePlan {
  int number = 1;                       // 1, 2, ...
  unsigned long long seed = 0;          // the life's own random source (and the game's)
  long long events = 0;                 // events to draw (drawing mode)
  const Life* replay = nullptr;         // set: apply these events instead of drawing
  std::string dataDir;
  std::string assetsDir;                // empty: the usual asset folder
  std::optional<int> expectedLevel;     // the saved level the life before left
  std::optional<long long> stopAfter;   // replay up to this frame, then save the screenshot
  std::string screenshot;               // PNG path for stopAfter
  bool judgeKeys = true;                // judge keys typed into a text field reaching the game
  bool editor = false;                  // run the level editor instead of the game (no dead-end probes)
  int reportFd = -1;
  volatile long long* frameCell = nullptr;  // set: the frame being run is written here (read after a crash)
};

// Runs the life in this process; returns its exit code (0 when it ran to its end, 1 failure
// reported, 4 the screenshot could not be saved).
int RunLife(const LifePlan& plan);

}  // namespace App::Monkey
