#pragma once
// Gives the text labels under its object one size: every frame each active label's fitted pixel
// size is worked out as it would be drawn, and all of them are capped at the smallest. Buttons of
// equal size side by side so show their labels at the same size, the one that fits all of them,
// rather than one label shrunk next to a full-size one.
#include <string>

#include "Engine/core/Component.h"

namespace Engine {

class TextSizeGroup : public Component {
public:
  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "TextSizeGroup"; }

private:
  void Cap(int pixels);
};

}  // namespace Engine
