/*
 * Loads assets in the background and counts their holds. A request starts on the main thread,
 * reads and decodes on a worker, then posts its result to the main thread's queue, where State is
 * updated and the callback runs. State has no lock, so calls that use it belong on the main
 * thread. Callbacks are always posted, never run inside the request itself. An asset whose last
 * hold is released moves from the loaded map to a small list of recent ones, which can spare a
 * later decode.
 */
#include "Engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <system_error>
#include <utility>

#include "Engine/assets/AssetAddress.h"
#include "Engine/assets/AssetDecode.h"
#include "Engine/assets/LabelIndex.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Engine {
namespace {
// The newest catalogue. Each one remembers its predecessor and puts it back on destruction, so
// nested catalogues should go in reverse order of creation.
AssetCatalogue* g_current = nullptr;

struct ReadOutcome {
  bool ok = false;
  std::filesystem::path file;
  std::string bytes;
  std::string error;
};

// Resolves and reads one file under the root. Runs on the worker.
ReadOutcome ReadInsideRoot(const std::filesystem::path& root, const std::string& address) {
  ReadOutcome out;
  ResolvedAddress resolved = ResolveInsideRoot(root, address);
  if (!resolved.found) {
    out.error = resolved.reason;
    return out;
  }
  std::error_code sizeError;
  std::uintmax_t size = std::filesystem::file_size(resolved.file, sizeError);
  // Checked before the buffer below is sized from this number.
  if (!sizeError && size > AssetCatalogue::kMaxFileBytes) {
    out.error = "file too large (" + std::to_string(size) + " bytes, more than the " +
                std::to_string(AssetCatalogue::kMaxFileBytes) + " bytes allowed)";
    return out;
  }
  std::ifstream in(resolved.file, std::ios::binary);
  if (!in.is_open()) {
    out.error = "cannot open file";
    return out;
  }
  // One read of the size the file has, then whatever it grew by since.
  std::string bytes;
  if (!sizeError) {
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Trims the buffer if the file shrank after it was measured: measured at 10 bytes but now 7,
    // gcount is 7 and the end was reached, so the next line adds nothing.
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  // When the size could not be determined, nothing has been read yet and this line reads the
  // entire file.
  if (!in.bad() && !in.eof()) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    out.error = "cannot read file";
    return out;
  }
  out.ok = true;
  out.file = std::move(resolved.file);
  out.bytes = std::move(bytes);
  return out;
}
}  // namespace

// What deliveries share with the catalogue. Deliveries hold it too, so one that is still queued
// when the catalogue goes finds valid memory. Touched on the main thread only.
namespace {
// How much the catalogue keeps of what was released: small enough to stay out of the memory
// figures, large enough for every interface template, picture and sound of the game.
constexpr size_t kRecentMaxCount = 64;
// Counts source file bytes, 8 * 1024 * 1024 = 8388608; the decoded size is not included.
constexpr size_t kRecentMaxBytes = 8u * 1024 * 1024;

void SleepFor(const std::atomic<long long>& milliseconds) {
  // The delay is loaded when a job runs, not when it is submitted, so a change also affects jobs
  // still waiting.
  if (long long ms = milliseconds.load(); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

// What an asset was decoded from: the file and its bytes, so that a later read of the same
// unchanged file can hand out the decoded asset again instead of decoding it once more.
struct AssetSource {
  std::filesystem::path file;
  // Shared and const, so the loaded entry, the recent list and a worker's job can refer to the
  // same bytes without copying them.
  std::shared_ptr<const std::string> bytes;
};

struct AssetCatalogue::State {
  using Key = std::pair<AssetKind, std::string>;
  struct Entry {
    AssetRef<Asset> asset;
    AssetSource source;
    // Rises with each successful delivery, not with each request, and falls with each Release.
    int holds = 0;
  };
  struct Recent {
    Key key;
    AssetRef<Asset> asset;
    AssetSource source;
  };
  // The kind is part of the key, so one address loaded as Text and as Sprite gives two entries
  // with separate holds.
  std::map<Key, Entry> loaded;
  std::vector<Recent> recent;  // released assets, oldest first, within kRecentMax*
  size_t recentBytes = 0;

  void Remember(Key key, AssetRef<Asset> asset, AssetSource source) {
    // Keeps a key in the list at most once and takes its old size off recentBytes before the new
    // one is added.
    Forget(key);
    // A source larger than the whole budget would push out everything, itself included. A source
    // has no bytes when a cached delivery ran after its entry had been released, and such an asset
    // cannot be compared with the file later.
    if (!source.bytes || source.bytes->size() > kRecentMaxBytes) return;
    recentBytes += source.bytes->size();
    recent.push_back({std::move(key), std::move(asset), std::move(source)});
    // Drops the oldest first: with 7 MiB kept and 2 MiB added, entries go until the sum is at most
    // 8 MiB. The newcomer fits by itself, so it survives.
    while (recent.size() > kRecentMaxCount || recentBytes > kRecentMaxBytes) {
      recentBytes -= recent.front().source.bytes->size();
      recent.erase(recent.begin());
    }
  }
  void Forget(const Key& key) {
    auto it = std::find_if(recent.begin(), recent.end(), [&](const Recent& r) { return r.key == key; });
    if (it == recent.end()) return;
    recentBytes -= it->source.bytes->size();
    recent.erase(it);
  }
  // The pointer goes stale as soon as Remember or Forget changes the vector; Load copies what it
  // needs at once.
  const Recent* FindRecent(const Key& key) const {
    auto it = std::find_if(recent.begin(), recent.end(), [&](const Recent& r) { return r.key == key; });
    return it == recent.end() ? nullptr : &*it;
  }

  // Completes one load: the first successful load of an address is kept and shared by every
  // later one until all holds are given back.
  void Deliver(AssetKind kind, const std::string& address, AssetRef<Asset> fresh, AssetSource source,
               const std::string& error, const std::function<void(AssetResult<Asset>)>& done) {
    if (!fresh) {
      Log::Warning("Asset load failed: " + PrintableAddress(address) + ": " + error);
      if (done) done(AssetResult<Asset>{AssetStatus::Failed, nullptr, error});
      return;
    }
    // Creates an empty entry when there is none. If two loads of one address are in flight, both
    // decode: the first delivery fills the entry (holds 1), the second drops its own copy and
    // shares the first (holds 2).
    Entry& entry = loaded[{kind, address}];
    if (!entry.asset) {
      entry.asset = std::move(fresh);
      entry.source = std::move(source);
      // A key is either loaded or recent, not both.
      Forget({kind, address});
    }
    ++entry.holds;
    AssetRef<Asset> shared = entry.asset;  // `done` may release and erase the entry
    if (done) done(AssetResult<Asset>{AssetStatus::Succeeded, std::move(shared), {}});
  }
};

AssetCatalogue::AssetCatalogue(Runtime& runtime, std::filesystem::path root)
    : _runtime(runtime), _state(std::make_shared<State>()), _previous(g_current) {
  std::error_code ec;
  auto canonical = std::filesystem::canonical(root, ec);
  // Without a root, file loads and label lookups fail through their callbacks, while LoadScene and
  // MakeText still work.
  _rootExists = !ec && std::filesystem::is_directory(canonical, ec);
  _root = _rootExists ? canonical : root;
  if (!_rootExists) Log::Error("Asset root not found: " + root.string());
  PrepareImageDecoding();
  _worker = std::make_unique<AssetWorker>(EndImageDecodingThread);
  _maker = std::make_unique<AssetWorker>();
  g_current = this;
}

AssetCatalogue::~AssetCatalogue() {
  // The workers' jobs keep a plain reference to the runtime's queue, so the join must come first
  // and the runtime must outlive the catalogue.
  _maker.reset();   // joins: nothing posts to the runtime after these
  _worker.reset();
  if (g_current == this) g_current = _previous;
}

AssetCatalogue* AssetCatalogue::CurrentOrNull() { return g_current; }

bool AssetCatalogue::HasFile(std::string_view address) const {
  // Does its disk lookup on the calling thread. True only means that a regular file is there, not
  // that it can be read or decoded.
  if (!_rootExists || !CheckAssetAddress(address)) return false;
  return ResolveInsideRoot(_root, address).found;
}

void AssetCatalogue::Load(AssetKind kind, std::string address, std::function<void(AssetResult<Asset>)> done) {
  auto& queue = _runtime.mainThread();
  auto state = _state;
  // Moves done out of the enclosing call, so it may run only once; each use returns straight away.
  auto fail = [&](std::string error) {
    queue.Post([state, kind, address, error = std::move(error), done = std::move(done)] {
      state->Deliver(kind, address, nullptr, {}, error, done);
    });
  };
  AddressCheck check = CheckAssetAddress(address);
  if (!check) return fail("address refused (" + check.reason + ")");
  auto cached = _state->loaded.find({kind, address});
  if (cached != _state->loaded.end()) {
    // The file is not read again, so changes on disk go unnoticed while the asset is held. The job
    // carries the asset itself, because the entry may be released before the delivery runs, which
    // then creates it anew.
    queue.Post([state, kind, address, asset = cached->second.asset, done = std::move(done)] {
      state->Deliver(kind, address, asset, {}, {}, done);
    });
    return;
  }
  if (!_rootExists) return fail("asset root not found");
  // A released asset is handed out again only when the file is read again and found the same
  // file with the same bytes; anything else is decoded afresh.
  AssetRef<Asset> recentAsset;
  AssetSource recentSource;
  if (const State::Recent* r = _state->FindRecent({kind, address})) {
    recentAsset = r->asset;
    recentSource = r->source;
  }
  _worker->Submit([&queue, state, root = _root, kind, address = std::move(address), done = std::move(done),
                   recentAsset = std::move(recentAsset), recentSource = std::move(recentSource),
                   delay = _loadDelay]() mutable {
    SleepFor(*delay);
    ReadOutcome read = ReadInsideRoot(root, address);
    DecodeOutcome decoded;
    AssetSource source;
    // The file is still read in full; a match saves only the decoding.
    if (read.ok && recentAsset && read.file == recentSource.file && read.bytes == *recentSource.bytes) {
      decoded.asset = std::move(recentAsset);
      source = std::move(recentSource);
    } else if (read.ok) {
      // The copy has to be made before the next line moves the bytes into the decoder.
      auto bytes = std::make_shared<const std::string>(read.bytes);
      decoded = DecodeAsset(kind, address, read.file, std::move(read.bytes));
      source = {std::move(read.file), std::move(bytes)};
    } else {
      decoded.error = std::move(read.error);
    }
    queue.Post([state, kind, address = std::move(address), decoded = std::move(decoded), source = std::move(source),
                done = std::move(done)]() mutable {
      state->Deliver(kind, address, decoded.asset, std::move(source), decoded.error, done);
    });
  });
}

void AssetCatalogue::MakeText(std::function<std::optional<std::string>(std::string& error)> make, std::function<void(MadeText)> done) {
  auto& queue = _runtime.mainThread();
  // A worker of its own keeps a slow make from holding up file loads. The function runs off the
  // main thread and must not touch State.
  _maker->Submit([&queue, make = std::move(make), done = std::move(done), delay = _loadDelay]() mutable {
    SleepFor(*delay);
    MadeText made;
    try {
      if (auto text = make(made.error)) {
        made.ok = true;
        made.text = std::move(*text);
      } else if (made.error.empty()) {
        // Guarantees that a failed result carries a reason even if make gave none.
        made.error = "nothing was made";
      }
    } catch (const std::exception& e) {
      made.error = std::string("failed: ") + e.what();
    }
    queue.Post([made = std::move(made), done = std::move(done)]() mutable {
      if (done) done(std::move(made));
    });
  });
}

void AssetCatalogue::ListByLabel(std::string label, std::function<void(LabelListing)> done) {
  auto& queue = _runtime.mainThread();
  auto finish = [](const std::string& label, LabelListing listing, const std::function<void(LabelListing)>& done) {
    if (!listing.Succeeded())
      Log::Warning("Asset label lookup failed: " + PrintableAddress(label) + ": " + listing.error);
    if (done) done(std::move(listing));
  };
  if (!_rootExists) {
    queue.Post([finish, label = std::move(label), done = std::move(done)] {
      finish(label, LabelListing{AssetStatus::Failed, {}, "asset root not found"}, done);
    });
    return;
  }
  _worker->Submit([&queue, finish, root = _root, label = std::move(label), done = std::move(done),
                   delay = _loadDelay]() mutable {
    SleepFor(*delay);
    LabelListing listing;
    // The index is read and parsed afresh for every lookup, so an edited index takes effect with
    // the next call.
    ReadOutcome read = ReadInsideRoot(root, kLabelIndexFile);
    if (!read.ok) {
      listing.error = std::string("label index ") + kLabelIndexFile + ": " + read.error;
    } else if (LabelIndex index = ParseLabelIndex(read.bytes); !index.parsed) {
      listing.error = index.error;
    } else if (auto it = index.labels.find(label); it == index.labels.end()) {
      listing.error = "no such label in the label index";
    } else {
      listing.status = AssetStatus::Succeeded;
      // The index declared in the condition above stays in scope in the later branches, and being
      // local it can give its list away.
      listing.keys = std::move(it->second);
    }
    queue.Post([finish, label = std::move(label), listing = std::move(listing), done = std::move(done)]() mutable {
      finish(label, std::move(listing), done);
    });
  });
}

void AssetCatalogue::LoadScene(std::string key, std::function<void(AssetResult<LoadedScene>)> done) {
  auto& queue = _runtime.mainThread();
  // Scenes bypass State: a result adds no hold, and there is nothing to hand back with Release.
  if (!_runtime.HasScene(key)) {
    queue.Post([key = std::move(key), done = std::move(done)] {
      std::string error = "no scene registered under this key";
      Log::Warning("Asset load failed: " + PrintableAddress(key) + ": " + error);
      if (done) done(AssetResult<LoadedScene>{AssetStatus::Failed, nullptr, error});
    });
    return;
  }
  // The runtime switches scenes at the end of the frame; the completion follows on the next one.
  _runtime.LoadScene(key, [&queue, key, done = std::move(done)] {
    queue.Post([key, done] {
      if (done) done(AssetResult<LoadedScene>{AssetStatus::Succeeded, std::make_shared<const LoadedScene>(LoadedScene{key}), {}});
    });
  });
}

bool AssetCatalogue::Release(const AssetRef<Asset>& asset) {
  if (!asset) return false;
  auto it = _state->loaded.find({asset->Kind(), asset->Address()});
  // Compares the pointer as well as the key, so a leftover handle from an earlier load cannot use
  // up a hold of a newer asset at the same address.
  if (it == _state->loaded.end() || it->second.asset != asset) {
    Log::Warning("Asset released more often than it was loaded: " + PrintableAddress(asset->Address()));
    return false;
  }
  // After three deliveries, two releases leave one hold and the third retires the asset.
  if (--it->second.holds <= 0) {
    // Has to precede the erase, which destroys the entry being moved from.
    _state->Remember(it->first, std::move(it->second.asset), std::move(it->second.source));
    _state->loaded.erase(it);
  }
  return true;
}

int AssetCatalogue::HoldCount(const AssetRef<Asset>& asset) const {
  if (!asset) return 0;
  auto it = _state->loaded.find({asset->Kind(), asset->Address()});
  return it != _state->loaded.end() && it->second.asset == asset ? it->second.holds : 0;
}

// Counts assets with outstanding holds; recent ones and loads still under way are left out.
size_t AssetCatalogue::LoadedCount() const { return _state->loaded.size(); }

}  // namespace Engine
