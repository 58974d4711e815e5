// Saved records: the texts stored under "UserData", "EnergyData", "DailyData" and a block of best
// hearts ("LevelBest.0"), as the next start reads them.
//
// Each input is read as both records, directly (ReadRecordJson) and through the real loading
// path (stored in the key-value store, then BaseData::GetData, which keeps unreadable texts under
// a backup key and writes the record back). The store is the memory-only one the engine hands out
// when none is open, so no file is touched.
// Properties: what a record writes, it reads back whole (parsed, no member of the wrong type, the
// same values); after loading, the stored text is such a clean text; an unreadable stored text is
// kept byte for byte under "<key>.corrupt"; log lines stay plain; a block of best hearts answers
// only 1 to 9 or none for any level, and a win stored over it keeps a block of at most 1000 levels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Utils/ICacheUtils.h"
#include "FuzzCheck.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"
#include "Core/Datas/DailyData.h"
#include "Core/Datas/LevelBestData.h"

namespace {
using Core::Utils::ICacheUtils;

template <class Record>
void CheckReadsBack(std::string_view text, const char* name) {
  Record first{};
  Game::Datas::ReadRecordJson(text, first);
  std::string written = Game::Datas::WriteRecordJson(first);
  Record second{};
  Core::Base::RecordParse again = Game::Datas::ReadRecordJson(written, second);
  FUZZ_CHECK(again.parsed && again.wrongMembers.empty(), std::string(name) + " does not read back what it wrote: " + written);
  FUZZ_CHECK(second == first, std::string(name) + " reads back other values from " + written);
}

template <class Data>
void CheckLoads(std::string_view text) {
  const std::string key = Data::SaveKey;
  const std::string backup = key + ".corrupt";
  ICacheUtils::ClearData(key);
  ICacheUtils::ClearData(backup);
  ICacheUtils::SetData(key, std::string(text));

  Data data;
  data.GetData();

  std::optional<std::string> stored = ICacheUtils::GetData(key);
  if (stored) {
    auto copy = data.GetData();  // a copy, overwritten by what the stored text reads as
    auto again = Game::Datas::ReadRecordJson(*stored, copy);
    FUZZ_CHECK(again.parsed && again.wrongMembers.empty(), key + " was stored back as an unclean text: " + *stored);
    FUZZ_CHECK(copy == data.GetData(), key + " was stored back with other values: " + *stored);
  }
  std::optional<std::string> kept = ICacheUtils::GetData(backup);
  if (kept) FUZZ_CHECK(*kept == text, "the backup of " + key + " differs from the unreadable text");
}
void CheckBestHearts(std::string_view text) {
  using Game::Datas::LevelBestData;
  const std::string key = std::string(LevelBestData::KeyPrefix) + "0";
  ICacheUtils::ClearData(key);
  ICacheUtils::ClearData(key + ".corrupt");
  ICacheUtils::SetData(key, std::string(text));
  Game::Datas::LevelBests bests;
  for (int level : {1, 2, 7, 500, 1000, 1001}) {
    std::optional<int> best = bests.Best(level);
    FUZZ_CHECK(!best || (*best >= 1 && *best <= LevelBestData::MaxHearts), "a best outside 1 to 9");
  }
  const std::optional<int> before = bests.Best(1000);
  bests.RecordWin(1000, 3);
  const std::optional<int> after = bests.Best(1000);
  FUZZ_CHECK(after && *after >= 3 && (!before || *after >= *before), "a win did not keep the better best");
  std::optional<std::string> stored = ICacheUtils::GetData(key);
  FUZZ_CHECK(stored.has_value(), "a win that raised the best was not stored");
  if (stored) {
    Game::Datas::LevelBestBlock block;
    auto again = Game::Datas::ReadRecordJson(*stored, block);
    FUZZ_CHECK(again.parsed && again.wrongMembers.empty(), "the block was stored as an unclean text: " + *stored);
    // A win writes a block of at most its levels; a stored text that was longer already (damaged
    // or edited) stays as it was when the win did not beat its best.
    if (*stored != text)
      FUZZ_CHECK(block.hearts.size() <= static_cast<size_t>(LevelBestData::BlockSize), "the block grew past its levels");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietPlainLog();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReadsBack<Game::Datas::UserRunData>(text, "UserData");
  CheckReadsBack<Game::Datas::EnergyRunData>(text, "EnergyData");
  CheckReadsBack<Game::Datas::DailyRunData>(text, "DailyData");
  CheckLoads<Game::Datas::UserData>(text);
  CheckLoads<Game::Datas::EnergyData>(text);
  CheckLoads<Game::Datas::DailyData>(text);
  CheckReadsBack<Game::Datas::LevelBestBlock>(text, "LevelBest");
  CheckBestHearts(text);
  return 0;
}
