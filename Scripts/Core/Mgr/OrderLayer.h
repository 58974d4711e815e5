#pragma once
// Sorting layers of the screens. The value is the layer's base sorting order: the first screen
// open on a layer draws at it, each further one a step above the last.
enum class OrderLayer {
  Main = 0,
  special = 50,
  pop = 100,
  top = 200,
  pop2 = 300,
  tip = 400,
  guide = 900,
  touch = 1000,
  Log = 2000,
};
