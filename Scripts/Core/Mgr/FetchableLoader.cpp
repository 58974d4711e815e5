/*
 * Fetches assets by group and path, and scenes by key, and passes each to the caller's callback
 * when it arrives. Templates and sprites go through LoadRes, while a scene load is a routine that
 * waits for the catalogue's answer.
 */
#include "Core/Mgr/FetchableLoader.h"

#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Runtime.h"

namespace Core::Mgr {

void FetchableLoader::LoadMold(const std::string& group, const std::string& path,
                               LoadObj<Engine::AssetRef<Engine::TemplateAsset>> handle) {
  LoadRes<Engine::TemplateAsset>(group, path, std::move(handle));
}

void FetchableLoader::LoadSprite(const std::string& group, const std::string& path,
                                 LoadObj<Engine::AssetRef<Engine::SpriteAsset>> handle) {
  LoadRes<Engine::SpriteAsset>(group, path, std::move(handle));
}

void FetchableLoader::LoadSceneRun(const std::string& key, LoadObj<Engine::AssetRef<Engine::LoadedScene>> run) {
  // LoadScene takes the key by value, because a reference to the caller's string could dangle
  // while the routine waits.
  StartRoutine(LoadScene(key, std::move(run)));
}

// Scenes are built by the runtime from registered builders, so a scene is active as soon as it is
// loaded and there is no scene handle to keep or give back.
Engine::Routine FetchableLoader::LoadScene(std::string key, LoadObj<Engine::AssetRef<Engine::LoadedScene>> run) {
  // This slot stays empty until the catalogue answers; the routine and the callback share it, so
  // neither depends on the other's lifetime.
  auto pending = std::make_shared<std::optional<Engine::AssetResult<Engine::LoadedScene>>>();
  Catalogue().LoadScene(key, [pending](Engine::AssetResult<Engine::LoadedScene> result) { *pending = std::move(result); });
  co_await Arrived(pending);
  // A failed load ends with the error line alone, and run is not called.
  if (!(*pending)->Succeeded()) {
    Engine::Log::Error("Failed to load scene: " + Engine::PrintableAddress(key));
    co_return;
  }
  if (run) run(std::move((*pending)->asset));
}

void FetchableLoader::ReleaseAsset(const Engine::AssetRef<Engine::Asset>& asset) {
  if (!asset) {
    Engine::Log::Warning("Attempted to release a null asset.");
    return;
  }
  Catalogue().Release(asset);
}

Engine::AssetCatalogue& FetchableLoader::Catalogue() {
  Engine::AssetCatalogue* current = Engine::AssetCatalogue::CurrentOrNull();
  // The current catalogue serves only if it belongs to this loader's runtime. Otherwise the loader
  // makes its own on first need and keeps it for later calls.
  if (current && &current->runtime() == &runtime()) return *current;
  if (!_ownCatalogue) _ownCatalogue = std::make_unique<Engine::AssetCatalogue>(runtime(), Engine::ResolveAssetRoot());
  return *_ownCatalogue;
}

}  // namespace Core::Mgr
