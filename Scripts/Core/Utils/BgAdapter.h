#pragma once
// Scales a background, once when its object starts, so that it spans the canvas's width: the
// canvas's logical width (IUtils::GetScreen) over the width the background was drawn for. Both
// axes get the same factor, so the background keeps its proportions.
#include <string>

#include "Engine/core/Component.h"
#include "Engine/ui/ObjectLink.h"

namespace Core::Utils {

enum class AdapterType {
  Image = 0,        // a picture on the canvas: its rectangle is scaled
  DragonBones = 1,  // a skeletal animation object (drawn at 1/100 scale): scaled by 100 × f
};

class BgAdapter : public Engine::Component {
public:
  // The object carrying the interface scaler; from the template a link ("../..").
  Engine::SceneObject* canvas = nullptr;
  Engine::ObjectLink canvasLink;
  AdapterType type = AdapterType::Image;
  float _targetWidth = 480;

  void Start() override;
  std::string TypeName() const override { return "BgAdapter"; }
};

}  // namespace Core::Utils
