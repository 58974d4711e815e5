/*
 * Opens the saved-data store and the asset catalogue for one run, and closes them in a fixed
 * order.
 */
#include "App/ProcessServices.h"

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/store/DataDirectory.h"
#include "Engine/store/KeyValueStore.h"

namespace App {

ProcessServices::ProcessServices(const AppOptions& options, Engine::Runtime& runtime) {
  Engine::Random::SeedFromOs();
  auto dataDir = Engine::DataDirectory::Resolve(options.dataDir.value_or(std::string()));
  _store = Engine::KeyValueStore::Open(dataDir);
  Engine::KeyValueStore::SetCurrent(_store.get());
  Engine::Log::Info("Saved data: " + dataDir.string());
  auto root = Engine::ResolveAssetRoot(options.assetsDir.value_or(std::string()));
  _catalogue = std::make_unique<Engine::AssetCatalogue>(runtime, root);
  // A missing asset folder is only logged; the catalogue is kept and the run goes on.
  if (!_catalogue->RootExists()) Engine::Log::Error("Asset folder not found: " + root.string());
}

ProcessServices::~ProcessServices() {
  _catalogue.reset();
  if (_store) _store->Save();
  // Cleared here because _store is destroyed only after this body, and the current pointer would
  // then dangle.
  Engine::KeyValueStore::SetCurrent(nullptr);
}

}  // namespace App
