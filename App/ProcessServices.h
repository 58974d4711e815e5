#pragma once
// What every mode of the program opens before its first frame and closes after its last: the
// saved-data store (--data-dir), the asset catalogue (--assets), and the random source seeded
// from the operating system (so each installation draws its own A/B group).
#include <memory>

#include "App/AppOptions.h"

namespace Engine {
class AssetCatalogue;
class KeyValueStore;
class Runtime;
}  // namespace Engine

namespace App {

class ProcessServices {
public:
  ProcessServices(const AppOptions& options, Engine::Runtime& runtime);
  ~ProcessServices();
  ProcessServices(const ProcessServices&) = delete;
  ProcessServices& operator=(const ProcessServices&) = delete;

  Engine::KeyValueStore& store() { return *_store; }
  Engine::AssetCatalogue& catalogue() { return *_catalogue; }

private:
  std::unique_ptr<Engine::KeyValueStore> _store;
  std::unique_ptr<Engine::AssetCatalogue> _catalogue;
};

}  // namespace App
