#pragma once
// `unspool --editor`: the level editor in the window (see docs/editor.md). Returns the process
// exit code: 0 done, 1 the window or the screenshot failed, 2 a usage error.
#include <string>

namespace App {

// Whether the command line asks for the editor.
bool WantsEditor(int argc, const char* const* argv);
int RunEditor(int argc, const char* const* argv);
std::string EditorUsageText();

}  // namespace App
