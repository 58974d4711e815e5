#pragma once
// Small pictures drawn in code, for interfaces that need an icon without a picture file: white
// shapes with smooth edges on a clear 128 × 128 texture, to be tinted by the image colour.
//   circle ring heart star check cross plus minus play pause arrow-left arrow-right
//   home restart gear sound music vibrate lock
// In templates they are named "builtin:<name>".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/render/Texture.h"

namespace Engine {

// The same sprite for every call with one name; null for a name not in the list.
std::shared_ptr<Sprite> BuiltinSprite(std::string_view name);
const std::vector<std::string>& BuiltinSpriteNames();

}  // namespace Engine
