// The bounds of Core/Configs/InputLimits.h as each loader applies them: an input exactly at its
// bound loads, one unit more is refused with a sentence that names the size and the bound.
// (The board size and line count bounds are tested with the level parser in tests/board.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "ArrowCore/TapReplay.h"
#include "Core/Configs/InputLimits.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TextDecryptor.h"
#include "CrashSafetySupport.h"
#include "ArrowCore/LevelData.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/Log.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Datas/UserData.h"

namespace {
namespace fs = std::filesystem;
namespace Limits = Core::Configs::InputLimits;
using Core::Utils::LocalizationUtils;

// `text` padded with spaces to exactly `size` bytes: every format here ignores trailing blanks.
std::string PaddedTo(std::string text, size_t size) {
  // resize also cuts, so this pads only while size is at least the length of text; the callers
  // pass bounds far above their few bytes of real content.
  text.resize(size, ' ');
  return text;
}

// The cases encrypt with this key and LanguageFileError decrypts with it, so both sides must take
// it from here. The static local derives it on the first call only.
const Engine::Bytes& Key() {
  static const Engine::Bytes key =
      LocalizationUtils::DeriveKey(Core::Utils::TextDecryptor::password(), Core::Utils::TextDecryptor::Salt());
  return key;
}

// The result of the load is dropped because only the message matters here: error starts empty and
// stays so when the loader reports nothing, which the cases read as accepted.
std::string LanguageFileError(const std::string& raw) {
  std::string error;
  LocalizationUtils::TryGetTranslationText(raw, Key(), &error);
  return error;
}

// An empty list gives "", so a source table without problems looks the same as a loader without an
// error. Several problems would be joined by line breaks and fail the comparison with a single
// refusal sentence.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

TEST(InputLimits, EachLoaderTakesAnInputAtItsBoundAndRefusesOneUnitMore) {
  struct Case {
    const char* name;
    // Passed to errorFor as it is and then plus one, so its unit is the row's own: bytes, entries
    // or a frame number.
    size_t bound;
    std::function<std::string(size_t)> errorFor;  // the loader's error for an input of that size
    std::string refusal;                          // its error one unit past the bound
  };
  // The refusals spell out their numbers, so changing a limit means changing its sentence too: a
  // bound of 1048576 is refused at 1048577.
  const Case cases[] = {
      {"level text bytes", Limits::MaxLevelFileBytes,
       [](size_t n) { return ArrowCore::LevelData::FromJson(PaddedTo(R"({"XSize":2,"YSize":2,"Arrows":[]})", n)).error; },
       "the level text is 1048577 bytes, more than the 1048576 bytes allowed"},
      {"language file bytes", Limits::MaxLanguageFileBytes,
       [](size_t n) { return LanguageFileError(PaddedTo("1=" + Core::Utils::TextDecryptor::Encrypt("Play", Key()), n)); },
       "the language file is 1048577 bytes, more than the 1048576 bytes allowed"},
      {"language file entries", Limits::MaxLanguageEntries,
       [](size_t n) {
         // n entries need n - 1 commas, so the loop starts at 1: n = 3 gives "x,x,x".
         std::string raw = "x";
         for (size_t i = 1; i < n; ++i) raw += ",x";
         return LanguageFileError(raw);
       },
       "the language file is 10001 entries, more than the 10000 entries allowed"},
      {"decrypted text bytes", Limits::MaxTranslationTextBytes,
       [](size_t n) { return LanguageFileError("1=" + Core::Utils::TextDecryptor::Encrypt(std::string(n, 'x'), Key())); },
       "entry 1: the decrypted text is 4097 bytes, more than the 4096 bytes allowed"},
      {"source table text bytes", Limits::MaxTranslationTextBytes,
       [](size_t n) { return Joined(LocalizationUtils::CheckSourceTable("1=" + std::string(n, 'x')).problems); },
       "line 1: the text of id 1 is 4097 bytes, more than the 4096 bytes allowed"},
      {"tap log bytes", Limits::MaxTapLogBytes,
       [](size_t n) { return ArrowCore::ParseTapLog(PaddedTo("1 0 0\n", n), "t.taps").error; },
       "t.taps: the tap log is 16777217 bytes, more than the 16777216 bytes allowed"},
      {"tap log frame", static_cast<size_t>(Limits::MaxTapFrame),
       [](size_t n) { return ArrowCore::ParseTapLog(std::to_string(n) + " 0 0", "t.taps").error; },
       "t.taps:1: frame 2160001 is after the last frame a tap log may use (2160000)"},
  };
  for (const Case& c : cases) {
    // The two checks below are shared by all rows, so the trace is what names the failing one.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.errorFor(c.bound), "");
    EXPECT_EQ(c.errorFor(c.bound + 1), c.refusal);
  }
}

TEST(InputLimits, SavedRecordAboveItsBoundIsKeptAsideAndANewRecordStarts) {
  CrashSafety::TempDir dir;
  auto store = Engine::KeyValueStore::Open(dir.path());
  // UserData is given no store of its own below; it works on the current one, so this must come
  // before the first record is made.
  Engine::KeyValueStore::SetCurrent(store.get());
  const std::string key = Game::Datas::UserData::SaveKey;

  store->SetString(key, PaddedTo(R"({"level":12})", Limits::MaxRecordTextBytes));
  // A new UserData for each check makes the level come from the stored text, not from a record
  // loaded earlier.
  EXPECT_EQ(Game::Datas::UserData().GetLevel(), 12);

  Engine::LogCapture log;
  const std::string large = PaddedTo(R"({"level":13})", Limits::MaxRecordTextBytes + 1);
  store->SetString(key, large);
  // Level 1 is a new record's level; 12 would mean the earlier record survived and 13 that the
  // oversized one was read.
  EXPECT_EQ(Game::Datas::UserData().GetLevel(), 1);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "BaseData: the record under \"UserData\" is too large: it is 65537 bytes, more than the 65536 "
                           "bytes allowed; its text is kept under \"UserData.corrupt\" and a new record starts"));
  // The copy must match in full, padding included, so nothing the player had is cut off.
  EXPECT_EQ(store->GetString(key + ".corrupt"), large);
  // The current store is a plain pointer to the local one, so it is cleared before that store is
  // destroyed.
  Engine::KeyValueStore::SetCurrent(nullptr);
}

// Any file of the catalogue: one byte past the bound is not read at all (the file here is sparse,
// so the test writes nothing to disk).
TEST(InputLimits, CatalogueFileAboveItsBoundIsNotRead) {
  CrashSafety::TempDir dir;
  fs::create_directories(dir.path() / "Levels1");
  const fs::path file = dir.path() / "Levels1" / "Level1.json";
  // The temporary stream closes at the end of this statement, so the file exists with its one byte
  // before it is resized.
  std::ofstream(file).put('{');
  fs::resize_file(file, Engine::AssetCatalogue::kMaxFileBytes + 1);
  Engine::Runtime runtime;
  Engine::AssetCatalogue catalogue(runtime, dir.path());
  // Stays empty until the callback runs, which tells a load that has not answered from one that
  // failed.
  std::optional<Engine::AssetResult<Engine::TextAsset>> result;
  Engine::LogCapture log;
  catalogue.Load<Engine::TextAsset>("Levels1/Level1.json", [&](Engine::AssetResult<Engine::TextAsset> r) { result = std::move(r); });
  // The answer may need both the background work to finish and a tick to deliver it. The 50 rounds
  // are a ceiling, so a callback that never comes fails the test instead of hanging it.
  for (int i = 0; i < 50 && !result; ++i) {
    catalogue.WaitIdle();
    runtime.Tick();
  }
  // This has to stop the test, since the lines below dereference the result.
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->Succeeded());
  EXPECT_EQ(result->error, "file too large (67108865 bytes, more than the 67108864 bytes allowed)");
}

}  // namespace
