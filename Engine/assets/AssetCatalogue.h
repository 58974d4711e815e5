#pragma once
// The asset catalogue: files under one root folder, loaded by address.
//
//   Engine::Runtime runtime;
//   Engine::AssetCatalogue assets(runtime, Engine::ResolveAssetRoot(Engine::AssetsArgument(argc, argv)));
//   assets.Load<Engine::TextAsset>("Texts/Hello.txt", [](Engine::AssetResult<Engine::TextAsset> r) {
//     if (r.Succeeded()) use(r.asset->text());
//   });
//
// Every request returns at once. Reading and decoding happen on a worker thread; the completion
// always runs on the main thread, in the deliveries step of a later frame (through the runtime's
// main-thread queue), never inside the request, and says whether the load succeeded.
//
// Loaded assets are shared and counted: loading an address that is already loaded hands out the
// same asset again, and each successful load is one hold that Release gives back. When the last
// hold is given back the catalogue forgets the asset (handles still held stay valid), and the next
// load reads the file again. It keeps the last released assets with the bytes they were decoded
// from: when that read finds the same file with the same bytes, the asset decoded before is handed
// out again instead of being decoded anew (a screen opened again does not parse its template and
// decode its pictures again); a changed file is decoded afresh.
//
// Create the catalogue after its runtime and destroy it before (its worker posts to the runtime).
// Call everything from the main thread. Addresses are checked by CheckAssetAddress and must
// resolve to a file inside the root; see docs/assets.md for the layout and the label index.
#include <cstdint>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/assets/Asset.h"
#include "Engine/assets/AssetWorker.h"

namespace Engine {

class Runtime;

struct LabelListing {
  AssetStatus status = AssetStatus::Failed;
  std::vector<std::string> keys;  // addresses, in the order the label index lists them
  std::string error;
  bool Succeeded() const { return status == AssetStatus::Succeeded; }
};

class AssetCatalogue {
public:
  // A file above this size is not read at all; its load fails with "file too large (...)".
  static constexpr std::uintmax_t kMaxFileBytes = 64ull * 1024 * 1024;

  AssetCatalogue(Runtime& runtime, std::filesystem::path root);
  ~AssetCatalogue();
  AssetCatalogue(const AssetCatalogue&) = delete;
  AssetCatalogue& operator=(const AssetCatalogue&) = delete;

  // The catalogue created last and still alive, or none.
  static AssetCatalogue* CurrentOrNull();

  // The root folder, canonical when it exists.
  const std::filesystem::path& Root() const { return _root; }
  bool RootExists() const { return _rootExists; }
  // Whether a load of `address` would find its file: an accepted address naming a regular file
  // inside the root (symlinks followed, none leading out). Asks the file system now, on the
  // calling thread, and reads nothing.
  bool HasFile(std::string_view address) const;
  Runtime& runtime() const { return _runtime; }

  template <AssetType T>
  void Load(std::string address, std::function<void(AssetResult<T>)> done) {
    Load(T::kKind, std::move(address), [done = std::move(done)](AssetResult<Asset> r) {
      if (done) done(AssetResult<T>{r.status, std::static_pointer_cast<const T>(r.asset), std::move(r.error)});
    });
  }
  void Load(AssetKind kind, std::string address, std::function<void(AssetResult<Asset>)> done);

  // The addresses that carry `label` in the root's label index. Fails when the index is missing
  // or malformed, or does not name the label.
  void ListByLabel(std::string label, std::function<void(LabelListing)> done);

  // Replaces the active scene by the scene registered with the runtime under `key`; completes
  // after the switch. An unregistered key fails without touching the active scene.
  void LoadScene(std::string key, std::function<void(AssetResult<LoadedScene>)> done);

  // Gives back one hold of `asset`. False, with a warning, when the catalogue holds no load of
  // it (released more often than loaded, or not loaded here); false without a log for none.
  bool Release(const AssetRef<Asset>& asset);
  // Holds outstanding on `asset` (0 when it is not, or no longer, loaded here).
  int HoldCount(const AssetRef<Asset>& asset) const;
  size_t LoadedCount() const;

  // Text made by `make` rather than read from a file (a level built from its number), on a worker
  // thread of its own so that long work never holds up file loads. `make` returns the text, or
  // sets its argument to why not and returns nothing; it must not touch main-thread state. `done`
  // runs on the main thread in the deliveries step of a later frame, like a load's completion.
  // Nothing is cached or counted: every call makes the text again.
  struct MadeText {
    bool ok = false;
    std::string text;
    std::string error;
  };
  void MakeText(std::function<std::optional<std::string>(std::string& error)> make, std::function<void(MadeText)> done);

  // For tests: every file load, label look-up and made text waits this long (real time) on its
  // worker before it starts, as on a slow disk or a busy machine.
  void SetLoadDelayForTests(std::chrono::milliseconds delay) { _loadDelay->store(delay.count()); }

  // Blocks until the workers have finished everything requested so far, so that every completion
  // is waiting in the main-thread queue. For tests and tools; the game never needs it.
  void WaitIdle() {
    _worker->WaitIdle();
    _maker->WaitIdle();
  }

private:
  struct State;

  Runtime& _runtime;
  std::filesystem::path _root;
  bool _rootExists = false;
  std::shared_ptr<State> _state;
  std::unique_ptr<AssetWorker> _worker;
  std::unique_ptr<AssetWorker> _maker;  // MakeText's work
  std::shared_ptr<std::atomic<long long>> _loadDelay = std::make_shared<std::atomic<long long>>(0);  // milliseconds
  AssetCatalogue* _previous = nullptr;
};

}  // namespace Engine
