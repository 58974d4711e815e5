#pragma once
// A small badge on the game screen, under its top bar, that shows while the automatic player (a
// developer key) plays the board: "Auto play on" in the interface language. It takes no clicks.
#include "Engine/core/Component.h"

namespace Engine {
class SceneObject;
}

class AutoPlayBadge : public Engine::Component {
public:
  // The text id of the badge's caption.
  static constexpr int32_t TextId = 80;

  // Makes the badge under `screen` (the game screen's root object) and the component that shows
  // and hides it.
  static AutoPlayBadge* Attach(Engine::SceneObject* screen);
  Engine::SceneObject* badge = nullptr;

  void Update() override;
  std::string TypeName() const override { return "AutoPlayBadge"; }
};
