#pragma once
// The monkey: the whole game under random input, every screen the player can reach, one process
// life after another on the same data folder (see docs/monkey.md).
//   unspool --monkey --events N --seed S [--data-dir D] [--out DIR] [--log FILE]
//   unspool --monkey --replay FILE [--out DIR] [--log FILE]
// Returns 0 when nothing failed, 1 on a failure (with the event log and a screenshot in --out),
// 2 for a wrong command line.
#include "App/CommandLine.h"

namespace App {

int RunMonkey(const CommandLine& line);

}  // namespace App
