#pragma once
// Colours of the board by the saved colour theme: theme 1 (light, the default) draws lines black
// on an untinted background; any other theme (2, dark) draws them "#D8E4FE" on a background
// tinted "#32374D".
#include "Engine/core/Math.h"

namespace ArrowCore::BoardTheme {

inline constexpr int Light = 1;
inline constexpr int Dark = 2;

// The theme of the user record (light when no record can be read).
int Current();
Engine::Color LineColor(int theme);
Engine::Color BackgroundTint(int theme);
inline Engine::Color LineColor() { return LineColor(Current()); }
inline Engine::Color BackgroundTint() { return BackgroundTint(Current()); }

}  // namespace ArrowCore::BoardTheme
