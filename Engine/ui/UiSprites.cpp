/*
 * Looks a picture up among the built-in ones, then among the sprites still in use, and last loads
 * it through the current catalogue. `done` may therefore run before LoadUiSprite returns or after
 * it, and callers must cope with both.
 */
#include "Engine/ui/UiSprites.h"

#include <map>

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/ui/BuiltinSprites.h"

namespace Engine {
namespace {
constexpr std::string_view kBuiltin = "builtin:";

// Weak pointers let a sprite go with its last user; the expired entry stays until the same address
// is made into a sprite again.
std::map<std::string, std::weak_ptr<Sprite>>& Shared() {
  static std::map<std::string, std::weak_ptr<Sprite>> shared;
  return shared;
}
}  // namespace

std::shared_ptr<Sprite> SpriteFromAsset(const SpriteAsset& asset) {
  auto& shared = Shared();
  // Two loads of one picture can overlap, both having missed the lookup in LoadUiSprite; the
  // second to arrive takes the first one's sprite here.
  if (auto it = shared.find(asset.Address()); it != shared.end())
    if (auto sprite = it->second.lock()) return sprite;
  auto sprite = Sprite::FromPixels(asset.width(), asset.height(), asset.rgba());
  if (sprite) shared[asset.Address()] = sprite;
  return sprite;
}

void LoadUiSprite(const std::string& name, std::function<void(std::shared_ptr<Sprite>)> done) {
  if (name.compare(0, kBuiltin.size(), kBuiltin) == 0) {
    auto sprite = BuiltinSprite(std::string_view(name).substr(kBuiltin.size()));
    if (!sprite) Log::Error("UI: no built-in picture named '" + name.substr(kBuiltin.size()) + "'");
    if (done) done(sprite);
    return;
  }
  if (auto it = Shared().find(name); it != Shared().end())
    if (auto sprite = it->second.lock()) {
      if (done) done(sprite);
      return;
    }
  AssetCatalogue* catalogue = AssetCatalogue::CurrentOrNull();
  if (!catalogue) {
    Log::Error("UI: picture '" + name + "' cannot be loaded: there is no asset catalogue");
    if (done) done(nullptr);
    return;
  }
  catalogue->Load<SpriteAsset>(name, [name, done = std::move(done)](AssetResult<SpriteAsset> result) {
    std::shared_ptr<Sprite> sprite;
    if (result.Succeeded()) {
      sprite = SpriteFromAsset(*result.asset);
      // Looked up afresh, because the catalogue may have gone between the request and its answer.
      if (auto* c = AssetCatalogue::CurrentOrNull()) c->Release(result.asset);
    } else {
      Log::Error("UI: picture '" + name + "' could not be loaded; the image is left out");
    }
    if (done) done(sprite);
  });
}

}  // namespace Engine
