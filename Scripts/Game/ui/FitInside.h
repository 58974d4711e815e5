#pragma once
// Keeps a fixed-size block of the interface (a screen's content laid out for the 750 × 1334
// design) whole on a canvas too short for it: its object's scale becomes the largest factor, at
// most 1, at which its rectangle fits inside its parent's. A landscape canvas is shorter than
// the design, and the block then shrinks evenly instead of running under the bars.
#include <string>

#include "Engine/core/Component.h"

class FitInside : public Engine::Component {
public:
  void Start() override { Fit(); }
  void Update() override { Fit(); }
  std::string TypeName() const override { return "FitInside"; }

private:
  void Fit();
};
