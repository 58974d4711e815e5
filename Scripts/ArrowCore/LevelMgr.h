#pragma once
// The level store: loads level files ahead of need, keeps their records by level number, hands
// them to level play and forgets a level once it is won. Lives for the whole run.
//
// Level number -> file: folder "Levels" + ((level - 1) div 200 + 1), file "/Level{n}.json" where
// n comes from the orderB table for levels 1 to 20 and is the level number itself from 21 on
// (level 2 plays Levels1/Level12.json, level 201 plays Levels2/Level201.json). Level numbers below
// 1 are read as level 1 everywhere: store key, folder and file.
//
// Levels past the shipped pack (above ShippedLevels) have no file unless one was saved at their
// address (the level editor saves at any number), which is then loaded as usual. Without one,
// each is built from its number by the pack's own rules (LevelPack::MakeProvenLevel), on the asset catalogue's maker thread, and
// then read and stored exactly like a loaded file, so the same number gives the same board as
// `unspool-levels pack` on every machine. A level that cannot be built is reported like a file
// that cannot be loaded.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Base/Singleton.h"
#include "ArrowCore/LevelData.h"
#include "ArrowCore/DailyBoard.h"

namespace Game::Mgr {

class LevelMgr : public Core::Base::StageAllSceneSingletonVisible<LevelMgr> {
public:
  static constexpr const char* DIRECTORY_PREFIX = "Levels";
  static constexpr int LEVELS_PER_DIRECTORY = 200;
  // The last level with a file in the catalogue (the shipped pack's manifest says the same).
  static constexpr int ShippedLevels = 1000;
  static constexpr std::array<int, 20> orderB{1, 12, 6, 4, 7, 8, 9, 11, 19, 20, 3, 5, 10, 13, 14, 15, 16, 17, 18, 2};

  using Callback = std::function<void()>;
  // Told which level could not be made ready and why (missing file, not a level).
  using FailedCallback = std::function<void(int level, const std::string& reason)>;

  // Makes sure levels level, level + 1, ... (preloadCounts of them) are stored, then runs
  // `callback` once: inside the call when all were stored already, otherwise on the main thread
  // after the last outstanding file has been parsed. A level already being loaded by an earlier
  // call is not requested again; both calls wait for that one load.
  // When a file cannot be loaded or is not a level, the error is logged, nothing is stored for it
  // and `callback` never runs; `failed` (when given) runs once for that call instead, so a caller
  // can show a message and offer a retry. A later call tries the file again.
  void PreLoadLevels(int level, int preloadCounts, Callback callback, FailedCallback failed = nullptr);
  // Makes sure the daily board of `day` is stored under DailyBoard::StoreKey(day), then runs
  // `callback` (inside the call when it is stored already); `failed` when it cannot be made.
  void PreloadDaily(const DailyBoard::Day& day, Callback callback, FailedCallback failed = nullptr);

  // The stored record of `level` (below 1: level 1), or none; never loads.
  std::shared_ptr<ArrowCore::LevelData> GetLevelData(int level) const;
  // Forgets exactly that level (below 1: level 1).
  void RemoveCompletelevel(int level);
  // Whether a load of `level` is outstanding.
  bool IsLoading(int level) const;
  // The last level there is: the shipped levels and, past them, the ones built from their number.
  static int LastLevel();
  // Whether `level` lies past the last level: nothing can be loaded or built for it.
  static bool IsPastLastLevel(int level);
  // Whether `level` can be played: past the shipped pack, up to the last level (it is built from
  // its number); within the pack, when the asset catalogue has its file.
  static bool HasLevel(int level);
  // Whether `level` is the store's number of a daily board (DailyBoard::StoreKey). Such a board is
  // made from its date on the maker thread, never loaded from a file, and only by PreloadDaily:
  // PreLoadLevels passes over daily numbers (level play's preload after a daily board would
  // otherwise make the next days' boards).
  static bool IsDaily(int level);
  // "level 12", or "daily board of 2027-01-01" for a daily board's number.
  static std::string DescribeLevel(int level);

  static int NormalizeLevel(int level) { return level < 1 ? 1 : level; }
  // Built at run time rather than loaded from a file.
  static bool IsGenerated(int level) { return NormalizeLevel(level) > ShippedLevels; }
  // "Levels1" for levels 1-200, "Levels2" for 201-400, ...
  static std::string GetDirectoryName(int level);
  // The file number: orderB[level - 1] for levels 1-20, else the level itself.
  static int GetFileNumber(int level);
  // "/Level12.json" for level 2.
  static std::string GetFileName(int level);
  // Folder + file name ("Levels1/Level12.json"), without the catalogue's root prefix.
  static std::string GetLevelPath(int level);

  // Makes the file text of a level past the pack, or says why it cannot (runs on the catalogue's
  // maker thread). Empty: the pack's own rules (LevelPack::MakeProvenLevel). Tests put a maker of
  // their own here to see what the game does when a level cannot be built.
  using LevelMaker = std::function<std::optional<std::string>(int level, std::string& error)>;
  LevelMaker levelMaker;

  // Level number (not file number) -> record. Records handed out are shared, not copied.
  std::map<int, std::shared_ptr<ArrowCore::LevelData>> preLoadLevels;

private:
  struct Progress {
    int count = 0;
    int total = 0;
    Callback callback;
    FailedCallback failed;
    bool finished = false;  // ran its callback, or reported a failure
  };
  void Request(int level, const std::shared_ptr<Progress>& progress);
  void Loaded(int level, std::string address, bool succeeded, std::string text, std::string error);
  void Generate(int level);
  // Reads `text` into the store; the reason it is not a level otherwise ("`what` is not a valid level: ...").
  std::string Store(int level, const std::string& text, const std::string& what);
  // Runs the calls waiting for `level`: on to their next level, or told of `reason` when not empty.
  void Settle(int level, const std::string& reason);
  static void Advance(const std::shared_ptr<Progress>& progress);

  // Levels being loaded -> the calls waiting for them.
  std::map<int, std::vector<std::shared_ptr<Progress>>> _inFlight;
};

}  // namespace Game::Mgr
