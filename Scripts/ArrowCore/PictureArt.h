#pragma once
// The hidden picture of a level, made by code from the level number: each level shows one of a
// few scenes (sunset, sea, flower, mountains, rainbow, night town), varied by the number, and
// each picture cell takes the colour of the scene at its place on the board. It draws on its own
// hash and never touches the shared random source, which level play reseeds.
#include <cstdint>

#include "Engine/core/Math.h"

namespace ArrowCore::PictureArt {

inline constexpr int SceneCount = 6;

// Which scene a level shows (0 .. SceneCount - 1); levels 1 to 6 show each scene once.
int SceneOf(int level);
// The colour at (u, v) of the level's picture, u to the right and v upward, both in [0, 1], on a
// picture `aspect` times as wide as it is high (so that round things stay round).
Engine::Color ColorAt(int level, float u, float v, float aspect = 1.0f);
// The colour of the cell at grid point (x, y) on a width x height board (cell centres).
Engine::Color CellColor(int level, int x, int y, int width, int height);

}  // namespace ArrowCore::PictureArt
