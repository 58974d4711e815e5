// Saved records: the texts stored under "UserData", "EnergyData" and "DailyData", as the next start
// reads them.
//
// Each input is read as both records, directly (ReadRecordJson) and through the real loading
// path (stored in the key-value store, then BaseData::GetData, which keeps unreadable texts under
// a backup key and writes the record back). The store is the memory-only one the engine hands out
// when none is open, so no file is touched.
// Properties: what a record writes, it reads back whole (parsed, no member of the wrong type, the
// same values); after loading, the stored text is such a clean text; an unreadable stored text is
// kept byte for byte under "<key>.corrupt"; log lines stay plain.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Utils/ICacheUtils.h"
#include "FuzzCheck.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"
#include "Core/Datas/DailyData.h"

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
  return 0;
}
