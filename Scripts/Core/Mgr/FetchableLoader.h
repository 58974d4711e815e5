#pragma once
// The game's one gateway to the asset catalogue. Every request is a routine on the loader's
// object: it asks the catalogue, waits for the completion (a later frame) and then calls the
// handler with the asset. A request that fails writes one error line and does not call its
// handler. A loaded asset belongs to the caller until it is handed back with ReleaseAsset.
//
//   loader->LoadRes<Engine::TextAsset>("Levels1", "/Level12.json", [](Engine::AssetRef<Engine::TextAsset> t) {
//     ...parse t->text()...
//     FetchableLoader::Instance()->ReleaseAsset(t);
//   });
//
// Addresses are Appcfg::BundlePath + group + path, joined with nothing in between.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Base/Singleton.h"
#include "Core/Configs/Appcfg.h"
#include "Core/Configs/IGameBundle.h"
#include "Engine/assets/Asset.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/core/Routine.h"

namespace Core::Mgr {

template <class T>
using LoadObj = std::function<void(T)>;

// The assets of one label, in label order; none when the label lookup failed.
template <class T>
using AssetList = std::optional<std::vector<Engine::AssetRef<T>>>;

class FetchableLoader : public Core::Base::StageAllSceneSingletonVisible<FetchableLoader> {
public:
  template <Engine::AssetType T>
  void LoadRes(Configs::IGameBundle group, const std::string& path, LoadObj<Engine::AssetRef<T>> handle) {
    LoadRes<T>(Configs::IGameBundleName(group), path, std::move(handle));
  }
  template <Engine::AssetType T>
  void LoadRes(const std::string& group, const std::string& path, LoadObj<Engine::AssetRef<T>> handle) {
    StartRoutine(LoadOne<T>(FullAddress(group, path), std::move(handle)));
  }
  // A screen template (path "/" + screen name + Appcfg::MoldExtension).
  void LoadMold(const std::string& group, const std::string& path, LoadObj<Engine::AssetRef<Engine::TemplateAsset>> handle);
  void LoadSprite(const std::string& group, const std::string& path, LoadObj<Engine::AssetRef<Engine::SpriteAsset>> handle);

  // Every asset the label index lists under `label`, loaded one after the other as `T`; assets
  // that fail are left out of the list.
  template <Engine::AssetType T>
  void LoadAllAssetsByLabel(const std::string& label, LoadObj<AssetList<T>> handle) {
    StartRoutine(LoadLabel<T>(label, std::move(handle)));
  }

  // Switches to the scene registered under `key` and then calls `run` with it.
  void LoadSceneRun(const std::string& key, LoadObj<Engine::AssetRef<Engine::LoadedScene>> run);

  // Hands one load of `asset` back to the catalogue; none is logged as a warning.
  void ReleaseAsset(const Engine::AssetRef<Engine::Asset>& asset);

  // Root prefix + group + path.
  static std::string FullAddress(const std::string& group, const std::string& path) {
    return Configs::Appcfg::BundlePath + group + path;
  }

  // The catalogue requests go to: the current one of this runtime, or else one this loader
  // opens on the default asset root.
  Engine::AssetCatalogue& Catalogue();

private:
  template <class R>
  using Pending = std::shared_ptr<std::optional<R>>;

  template <class R>
  static Engine::WaitUntil Arrived(const Pending<R>& pending) {
    return Engine::WaitUntil([pending] { return pending->has_value(); });
  }

  template <Engine::AssetType T>
  Engine::Routine LoadOne(std::string address, LoadObj<Engine::AssetRef<T>> handle) {
    auto pending = std::make_shared<std::optional<Engine::AssetResult<T>>>();
    Catalogue().Load<T>(address, [pending](Engine::AssetResult<T> result) { *pending = std::move(result); });
    co_await Arrived(pending);
    if (!(*pending)->Succeeded()) {
      Engine::Log::Error("Failed to load asset at path: " + Engine::PrintableAddress(address));
      co_return;
    }
    if (handle) handle(std::move((*pending)->asset));
  }

  template <Engine::AssetType T>
  Engine::Routine LoadLabel(std::string label, LoadObj<AssetList<T>> handle) {
    auto listing = std::make_shared<std::optional<Engine::LabelListing>>();
    Catalogue().ListByLabel(label, [listing](Engine::LabelListing result) { *listing = std::move(result); });
    co_await Arrived(listing);
    if (!(*listing)->Succeeded()) {
      Engine::Log::Error("Failed to load resources with label: " + Engine::PrintableAddress(label));
      if (handle) handle(std::nullopt);
      co_return;
    }
    std::vector<Engine::AssetRef<T>> assets;
    for (const std::string& key : (*listing)->keys) {
      auto pending = std::make_shared<std::optional<Engine::AssetResult<T>>>();
      Catalogue().Load<T>(key, [pending](Engine::AssetResult<T> result) { *pending = std::move(result); });
      co_await Arrived(pending);
      if ((*pending)->Succeeded()) assets.push_back(std::move((*pending)->asset));
      else Engine::Log::Error("Failed to load asset: " + Engine::PrintableAddress(key));
    }
    if (handle) handle(std::move(assets));
  }

  Engine::Routine LoadScene(std::string key, LoadObj<Engine::AssetRef<Engine::LoadedScene>> run);

  std::unique_ptr<Engine::AssetCatalogue> _ownCatalogue;
};

}  // namespace Core::Mgr
