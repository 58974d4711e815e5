#pragma once
// Gives the text labels under its object one size: every frame each active label's fitted pixel
// size is worked out as it would be drawn, and all of them are capped at the smallest. Buttons of
// equal size side by side so show their labels at the same size, the one that fits all of them,
// rather than one label shrunk next to a full-size one.
#include <string>
#include <vector>

#include "Engine/core/Component.h"
#include "Engine/text/FontLibrary.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {

class TextSizeGroup : public Component {
public:
  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "TextSizeGroup"; }

private:
  // One label's fitted size and everything it was worked out from: a label whose text, setting,
  // face and box are as last frame keeps last frame's size without laying its text out again.
  struct Fitting {
    const TextLabel* label = nullptr;
    const TextRenderer* renderer = nullptr;
    std::string text;
    TextSetting setting;
    FontFace face{};
    float scale = 0;
    int width = 0, height = 0;
    int pixels = 0;
    bool SameAs(const Fitting& o) const {
      return label == o.label && renderer == o.renderer && face == o.face && scale == o.scale && width == o.width &&
             height == o.height && setting == o.setting && text == o.text;
    }
  };
  void Cap(int pixels);
  std::vector<Fitting> _fitted;  // last frame's, in label order
};

}  // namespace Engine
