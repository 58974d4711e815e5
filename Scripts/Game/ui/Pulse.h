#pragma once
// Breathes its object's scale between 1 and `scale` for as long as it is active (tutorial hands).
#include "Engine/core/Component.h"

class Pulse : public Engine::Component {
public:
  float scale = 1.12f;
  float period = 0.9f;  // seconds for one in-and-out
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Pulse"; }
};
