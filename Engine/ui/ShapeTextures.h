#pragma once
// Smooth-edged shapes made as textures at the pixel size they are drawn at, so rounded panels and
// circles have soft edges on every renderer: a disc, and a rounded square cut into nine parts
// (corners of the given radius, a stretchable middle). Made on first use and kept; sizes are
// rounded up to a few steps so that animated sizes reuse textures.
#include <map>
#include <memory>

#include "Engine/render/Texture.h"

namespace Engine {

class ShapeTextures {
public:
  // A white disc filling a square texture of about `diameter` pixels.
  std::shared_ptr<Texture> Disc(float diameter);
  // A white square with corners rounded by `radius` pixels; its side is 2 × SliceBorder(radius).
  std::shared_ptr<Texture> RoundedSquare(float radius);
  // How far the rounded square's corner part reaches from each edge, in texture pixels.
  static int SliceBorder(int radiusPixels) { return radiusPixels + 1; }
  static int QuantizeRadius(float radius);
  static int QuantizeDiameter(float diameter);

  size_t Count() const { return _discs.size() + _rounded.size(); }

private:
  std::map<int, std::shared_ptr<Texture>> _discs;
  std::map<int, std::shared_ptr<Texture>> _rounded;
};

}  // namespace Engine
