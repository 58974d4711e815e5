#pragma once
// `unspool --editor`: the level editor in the window (see docs/editor.md). Returns the process
// exit code: 0 done, 1 the window or the screenshot failed, 2 a usage error.
#include "App/CommandLine.h"

namespace App {

// Whether the command line asks for the editor.
int RunEditor(const CommandLine& line);

}  // namespace App
