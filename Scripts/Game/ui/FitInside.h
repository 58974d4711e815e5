#pragma once
// Keeps a fixed-size block of the interface (a screen's content laid out for the 750 × 1334
// design) whole on a canvas too short for it: its object's scale becomes the largest factor, at
// most 1, at which `designSize` (its own rectangle's size when zero) fits inside its parent's
// rectangle. A landscape canvas is shorter than the design, and the block then shrinks evenly
// instead of running under the bars; a bar that belongs with the block names the block's size
// as its designSize and shrinks by the same factor about its own pivot.
#include <string>

#include "Engine/core/Component.h"
#include "Engine/core/Math.h"

class FitInside : public Engine::Component {
public:
  Engine::Vector2 designSize{0, 0};
  void Start() override { Fit(); }
  void Update() override { Fit(); }
  std::string TypeName() const override { return "FitInside"; }

private:
  void Fit();
};
