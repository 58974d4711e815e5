// What the fuzz targets found, pinned down exactly. Each input that broke a property also stays
// in its corpus (tests/fuzz/corpus/<Target>/crash-*), which the fuzz.<Target> tests replay.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ArrowCore/TapReplay.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "CrashSafetySupport.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/UiTemplate.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"

namespace Engine {
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

namespace {
using Engine::LogLevel;
using Game::Datas::EnergyData;

class StoredRecords : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::KeyValueStore::SetCurrent(store.get());
    Core::Mgr::EventMgr::Create();
  }
  void TearDown() override {
    Core::Mgr::EventMgr::Terminate();
    Engine::KeyValueStore::SetCurrent(nullptr);
  }
  CrashSafety::TempDir dir;
  std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::Open(dir.path());
  Engine::LogCapture log;
};

// A stored time stamp is outside input: a control byte in it once went into the log line as is.
TEST_F(StoredRecords, StoredTimeStampIsEscapedAndCutShortInItsWarning) {
  struct Case {
    std::string json;   // the member as written in the stored JSON text
    std::string shown;  // how the warning shows it
  };
  const Case cases[] = {
      {"20\x7f" "24-05-06T07:38:09", "20\\x7f24-05-06T07:38:09"},
      {"2024-05-06\\n[error] forged line", "2024-05-06\\x0a[error] forged line"},
      {std::string(50, '9'), std::string(40, '9') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    log.Clear();
    store->SetString(EnergyData::SaveKey, R"({"energy":2,"nextRecoveryTime":")" + c.json + R"("})");
    EXPECT_EQ(EnergyData().GetEnergy(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "EnergyData: nextRecoveryTime \"" + c.shown +
                                                    "\" is not a time stamp of the form YYYY-MM-DDTHH:MM:SS; it counts as empty"));
  }
}

// A record whose members partly had the wrong type kept its bad text in place, so every start
// made one more backup copy of it.
TEST_F(StoredRecords, RecordWithAWrongTypedMemberIsStoredBackRepairedAndBackedUpOnce) {
  const std::string bad = R"({"energy":0.5,"nextRecoveryTime":"","lastUpdateTime":"2024-05-06T07:08:09"})";
  store->SetString(EnergyData::SaveKey, bad);
  EXPECT_EQ(EnergyData().GetEnergy(), 5);
  EXPECT_EQ(store->GetString(EnergyData::SaveKey),
            R"({"energy":5,"nextRecoveryTime":"","lastUpdateTime":"2024-05-06T07:08:09"})");
  EXPECT_EQ(store->GetString("EnergyData.corrupt"), bad);

  log.Clear();
  EXPECT_EQ(EnergyData().GetEnergy(), 5);  // the next start
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_FALSE(store->Has("EnergyData.corrupt.2"));
}

// A number beyond a float member's range read as infinity, which was then stored as null: the next
// start found a member of the wrong type. Found by review of the record round trip (the fuzzer
// had not reached such a number yet); the corpus keeps the input.
TEST_F(StoredRecords, NumberBeyondAFloatMembersRangeIsAWrongTypedMember) {
  for (const char* slide : {"1e39", "-3.5e38"}) {
    SCOPED_TRACE(slide);
    log.Clear();
    store->SetString(Game::Datas::UserData::SaveKey, std::string(R"({"level":3,"slide":)") + slide + "}");
    Game::Datas::UserData user;
    EXPECT_EQ(user.GetLevel(), 3);
    EXPECT_EQ(user.GetSlide(), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "BaseData: the record under \"UserData\" has members of the wrong type "
                                                "(slide); they take their defaults and the text is kept under \"UserData.corrupt\""))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_NE(store->GetString(Game::Datas::UserData::SaveKey)->find(R"("slide":0.5)"), std::string::npos);
    store->Delete("UserData.corrupt");
  }
}

// The text tool took a source text that is not UTF-8, and made a language file the game then
// refused as a whole.
TEST(SourceTable, TextThatIsNotUtf8IsRefusedByTheAuthoringCheck) {
  auto check = Core::Utils::LocalizationUtils::CheckSourceTable("1=Play\n2=\xe6\x8f\n3=Retry\n");
  EXPECT_EQ(check.problems, std::vector<std::string>{"line 2: id 2 is not valid UTF-8 text"});
  ASSERT_EQ(check.entries.size(), 2u);
  EXPECT_EQ(check.entries[1].text, "Retry");
}

// Outside text with a line break or an escape sequence once went into log lines as is, so a
// screen template's type name could forge or hide log lines. Every log line is one line now.
TEST(LogLines, ControlBytesFromOutsideTextAreWrittenAsEscapes) {
  Engine::LogCapture log;
  Engine::Log::Warning(std::string("a\nb\x1b[2J\0c", 9));
  Engine::Runtime runtime;
  Engine::SceneObject* screen = Engine::InstantiateTemplateText(runtime, R"({"name": "A", "components": [{"type": "x\u0007y"}]})");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                             {LogLevel::Warning, "a\\x0ab\\x1b[2J\\x00c"},
                             {LogLevel::Warning, "UI template 'A': A: unknown component type 'x\\x07y', left out"}}));
}

// A control byte in a tap log field went into the error message (printed on the terminal) as is.
TEST(TapLogErrors, FieldsInErrorsAreEscapedAndCutShort) {
  struct Case {
    std::string log, error;
  };
  const Case cases[] = {
      {std::string("2\0\0`", 4) + " 1 1", "t.taps:1: frame \"2\\x00\\x00`\" is not a whole number"},
      {"3 \x1b[2J 1", "t.taps:1: x \"\\x1b[2J\" is not a number"},
      {"3 1 " + std::string(45, 'y'), "t.taps:1: y \"" + std::string(40, 'y') + "...\" is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrowCore::ParseTapLog(c.log, "t.taps").error, c.error);
}

}  // namespace
