#pragma once
// Pictures for interface images by name: "builtin:<name>" (BuiltinSprites.h) at once, anything
// else as the address of a picture in the current asset catalogue ("Sprites/heart.png"),
// delivered later on the main thread. Pictures loaded from the catalogue are shared while any
// image shows them; the catalogue's own hold is given back as soon as the pixels are copied.
#include <functional>
#include <memory>
#include <string>

#include "Engine/assets/Asset.h"
#include "Engine/render/Texture.h"

namespace Engine {

// `done` gets the sprite, or null after a line in the log saying why.
void LoadUiSprite(const std::string& name, std::function<void(std::shared_ptr<Sprite>)> done);
std::shared_ptr<Sprite> SpriteFromAsset(const SpriteAsset& asset);

}  // namespace Engine
