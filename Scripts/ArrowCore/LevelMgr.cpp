#include "ArrowCore/LevelMgr.h"

#include "ArrowCore/ArrowGeneratorPack.h"
#include "Core/Mgr/FetchableLoader.h"
#include "ArrowCore/DailyBoard.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/core/Log.h"

namespace Game::Mgr {

std::string LevelMgr::GetDirectoryName(int level) {
  int folder = (NormalizeLevel(level) - 1) / LEVELS_PER_DIRECTORY + 1;
  return std::string(DIRECTORY_PREFIX) + std::to_string(folder);
}

int LevelMgr::GetFileNumber(int level) {
  level = NormalizeLevel(level);
  if (level <= static_cast<int>(orderB.size())) return orderB[static_cast<size_t>(level - 1)];
  return level;
}

std::string LevelMgr::GetFileName(int level) { return "/Level" + std::to_string(GetFileNumber(level)) + ".json"; }

std::string LevelMgr::GetLevelPath(int level) { return GetDirectoryName(level) + GetFileName(level); }

std::shared_ptr<ArrowCore::LevelData> LevelMgr::GetLevelData(int level) const {
  auto it = preLoadLevels.find(NormalizeLevel(level));
  return it == preLoadLevels.end() ? nullptr : it->second;
}

void LevelMgr::RemoveCompletelevel(int level) { preLoadLevels.erase(NormalizeLevel(level)); }

bool LevelMgr::IsLoading(int level) const { return _inFlight.count(NormalizeLevel(level)) > 0; }

int LevelMgr::LastLevel() { return ArrowCore::LevelPack::MaxLevel; }

bool LevelMgr::IsPastLastLevel(int level) { return NormalizeLevel(level) > LastLevel(); }

bool LevelMgr::HasLevel(int level) {
  if (IsGenerated(level)) return !IsPastLastLevel(level);
  auto* loader = Core::Mgr::FetchableLoader::Create();
  return loader->Catalogue().HasFile(Core::Mgr::FetchableLoader::FullAddress(GetDirectoryName(level), GetFileName(level)));
}
bool LevelMgr::IsDaily(int level) { return DailyBoard::IsStoreKey(level); }

void LevelMgr::PreLoadLevels(int level, int preloadCounts, Callback callback, FailedCallback failed) {
  level = NormalizeLevel(level);
  auto progress = std::make_shared<Progress>();
  progress->total = preloadCounts < 0 ? 0 : preloadCounts;
  progress->callback = std::move(callback);
  progress->failed = std::move(failed);
  // Every request is issued before any completion can run (completions arrive on later frames),
  // so `total` is final before the first completion compares against it.
  for (int i = 0; i < preloadCounts; ++i) {
    int l = level + i;
    // The levels ahead of the last one do not exist: there is nothing to preload (the level
    // asked for itself is still asked for, and reported when it cannot be had).
    // A daily board is made only when its screen asks for it (PreloadDaily): the numbers after
    // today's board are the next days' boards, which are not to be had yet.
    if (preLoadLevels.count(l) || IsDaily(l) || (i > 0 && IsPastLastLevel(l))) {
      --progress->total;
      continue;
    }
    Request(l, progress);
  }
  if (progress->total == 0) {
    progress->finished = true;
    if (progress->callback) progress->callback();
  }
}

void LevelMgr::PreloadDaily(const DailyBoard::Day& day, Callback callback, FailedCallback failed) {
  const int level = DailyBoard::StoreKey(day);
  if (preLoadLevels.count(level)) {
    if (callback) callback();
    return;
  }
  auto progress = std::make_shared<Progress>();
  progress->total = 1;
  progress->callback = std::move(callback);
  progress->failed = std::move(failed);
  Request(level, progress);
}

void LevelMgr::Request(int level, const std::shared_ptr<Progress>& progress) {
  auto waiting = _inFlight.find(level);
  if (waiting != _inFlight.end()) {
    waiting->second.push_back(progress);
    return;
  }
  _inFlight[level].push_back(progress);
  // A daily board has no file: it is made from its date.
  if (IsDaily(level)) return Generate(level);
  std::string address = Core::Mgr::FetchableLoader::FullAddress(GetDirectoryName(level), GetFileName(level));
  // The catalogue is asked directly (rather than through LoadRes) because the store must learn
  // of a failed load: LoadRes only logs it.
  auto* loader = Core::Mgr::FetchableLoader::Create();
  Engine::Ref<LevelMgr> self = RefAs<LevelMgr>();
  loader->Catalogue().Load<Engine::TextAsset>(address, [self, level, address](Engine::AssetResult<Engine::TextAsset> result) {
    std::string text = result.Succeeded() ? result.asset->text() : std::string();
    // The text is copied; the asset goes back at once.
    if (result.Succeeded())
      if (auto* l = Core::Mgr::FetchableLoader::Instance()) l->ReleaseAsset(result.asset);
    LevelMgr* store = self.Get();
    if (!store) return;
    // Past the pack a level has a file only where one was saved there (the editor saves at any
    // number); without one it is built.
    if (!result.Succeeded() && IsGenerated(level)) return store->Generate(level);
    store->Loaded(level, address, result.Succeeded(), std::move(text), result.error);
  });
}

std::string LevelMgr::DescribeLevel(int level) {
  if (auto day = DailyBoard::DayOfStoreKey(level)) return "daily board of " + DailyBoard::DayText(*day);
  return "level " + std::to_string(level);
}

void LevelMgr::Generate(int level) {
  auto* loader = Core::Mgr::FetchableLoader::Create();
  Engine::Ref<LevelMgr> self = RefAs<LevelMgr>();
  LevelMaker maker = levelMaker;
  loader->Catalogue().MakeText(
      [level, maker](std::string& error) -> std::optional<std::string> {
        if (maker) return maker(level, error);
        std::optional<DailyBoard::Day> day = DailyBoard::DayOfStoreKey(level);
        ArrowCore::LevelPack::ProvenLevel made = day ? DailyBoard::MakeBoard(*day) : ArrowCore::LevelPack::MakeProvenLevel(level);
        if (!made.board.level) {
          error = made.error;
          return std::nullopt;
        }
        return ArrowCore::LevelPack::FileText(*made.board.level);
      },
      [self, level](Engine::AssetCatalogue::MadeText made) {
        LevelMgr* store = self.Get();
        if (!store) return;
        std::string reason;
        if (made.ok) {
          reason = store->Store(level, made.text, "the built " + DescribeLevel(level));
        } else {
          // Reported like a file that cannot be loaded, with the generator's reason.
          reason = DescribeLevel(level) + " could not be built: " + made.error;
          Engine::Log::Error("LevelMgr: " + reason);
        }
        store->Settle(level, reason);
      });
}

void LevelMgr::Loaded(int level, std::string address, bool succeeded, std::string text, std::string error) {
  std::string reason;
  if (!succeeded) {
    Engine::Log::Error("Failed to load asset at path: " + Engine::PrintableAddress(address));
    reason = "the level file " + Engine::PrintableAddress(address) + " could not be loaded" + (error.empty() ? "" : " (" + error + ")");
  } else {
    reason = Store(level, text, "the level file " + Engine::PrintableAddress(address));
  }
  Settle(level, reason);
}

std::string LevelMgr::Store(int level, const std::string& text, const std::string& what) {
  ArrowCore::LevelParse parse = ArrowCore::LevelData::FromJson(text);
  if (parse) {
    preLoadLevels[level] = std::make_shared<ArrowCore::LevelData>(std::move(*parse.level));
    return {};
  }
  std::string reason = what + " is not a valid level: " + parse.error;
  Engine::Log::Error("LevelMgr: " + reason);
  return reason;
}

void LevelMgr::Settle(int level, const std::string& reason) {
  auto node = _inFlight.extract(level);
  std::vector<std::shared_ptr<Progress>> waiters = node.empty() ? std::vector<std::shared_ptr<Progress>>{} : std::move(node.mapped());
  for (const auto& progress : waiters) {
    if (progress->finished) continue;
    if (!reason.empty()) {
      progress->finished = true;
      if (progress->failed) progress->failed(level, reason);
      continue;
    }
    Advance(progress);
  }
}

void LevelMgr::Advance(const std::shared_ptr<Progress>& progress) {
  ++progress->count;
  if (progress->count >= progress->total) {
    progress->finished = true;
    if (progress->callback) progress->callback();
  }
}

}  // namespace Game::Mgr
