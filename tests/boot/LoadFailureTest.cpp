// A preparation step that cannot be done: the boot shows a message with a retry button instead of
// waiting for ever, logs a clear line, and carries on from that step once a retry succeeds. The
// level step is the exception: it never stops the boot.
#include "boot/BootFixture.h"
#include "Core/Mgr/DataMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelMgr.h"

namespace BootTest {
namespace {

using Core::Utils::LocalizationUtils;
using Engine::LogLevel;

size_t LinesStartingWith(const Engine::LogCapture& log, LogLevel level, const std::string& prefix) {
  size_t n = 0;
  for (const auto& line : log.Lines(level)) n += line.text.starts_with(prefix);
  return n;
}

struct FailureCase {
  const char* name;
  std::string file;     // under the asset root
  bool corrupt;         // else missing
  int step;
  std::string failure;  // the start of the boot's error line
};

class LoadFailureTest : public BootFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailureTest, ShowsAMessageAndARetryThatCarriesOn) {
  const FailureCase& c = GetParam();
  const fs::path file = assets / c.file;
  const std::string good = StoreTest::ReadBytes(file);
  if (c.corrupt) StoreTest::WriteBytes(file, "1=bm90IHRoZSByaWdodCBrZXk=,2=AAAA");
  else fs::remove(file);
  Engine::LogCapture log;
  Boot();
  ASSERT_TRUE(Until([&] { return load->stage() == Load::Stage::LoadFailed; }, 10));
  EXPECT_EQ(load->CurrentStep(), c.step);
  EXPECT_TRUE(Shown(load->failNode));
  EXPECT_FALSE(Shown(load->loadNode));
  EXPECT_EQ(Text(load->failMessage), LocalizationUtils::GetLoadFailedText());
  EXPECT_EQ(Text(load->failMessage), "游戏数据加载失败。");
  EXPECT_EQ(Text(load->retryLabel), "重试");
  EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, c.failure), 1u);
  for (int later = c.step + 1; later <= 4; ++later)
    EXPECT_EQ(LinesStartingWith(log, LogLevel::Info, "Boot: step " + std::to_string(later)), 0u) << "step " << later;

  // Nothing changes while the player does not press retry.
  Seconds(30);
  EXPECT_EQ(load->stage(), Load::Stage::LoadFailed);
  EXPECT_FALSE(InMain());
  EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, c.failure), 1u);

  // A retry with the file still bad fails again, the same way.
  load->btnRetry->Click();
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  EXPECT_FALSE(Shown(load->failNode));
  EXPECT_TRUE(Shown(load->loadNode));
  ASSERT_TRUE(Until([&] { return load->stage() == Load::Stage::LoadFailed; }, 10));
  EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, c.failure), 2u);

  // The file is back: the retry carries on from the failed step to the main scene.
  StoreTest::WriteBytes(file, good);
  load->btnRetry->Click();
  ASSERT_TRUE(Until([&] { return InMain(); }, 10));
  EXPECT_EQ(LinesStartingWith(log, LogLevel::Info, "Boot: retrying "), 2u);
  for (int step = 1; step <= 4; ++step)
    EXPECT_EQ(LinesStartingWith(log, LogLevel::Info, "Boot: step " + std::to_string(step)), 1u) << "step " << step;
  EXPECT_EQ(LocalizationUtils::tableLanguage, "zh-Hans");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoadFailureTest,
    ::testing::Values(
        FailureCase{"MissingLanguageFile", "Zh/Localization.txt", false, 1,
                    "Boot: the language data could not be loaded (it did not arrive within 5 s); waiting for a retry"},
        FailureCase{"CorruptLanguageFile", "Zh/Localization.txt", true, 1,
                    "Boot: the language data could not be loaded (its texts could not be read); waiting for a retry"},
        FailureCase{"MissingGameScreen", "Interface/PanelGame.json", false, 3,
                    "Boot: the game screen could not be loaded (the template of PanelGame could not be loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

// The level step never holds the boot back: whatever the saved level holds, and whether or not its
// file can be loaded, the boot reaches the main scene (where the game screen shows the level, or
// says that every level is cleared, or offers a retry and a way home).
struct SavedLevelCase {
  const char* name;
  int saved;
  const char* levelFile;  // "missing", "corrupt" or "" (shipped)
  const char* logLine;    // the start of the info or warning line the step writes, or ""
};

void PrintTo(const SavedLevelCase& c, std::ostream* os) { *os << c.name; }

class SavedLevelBootTest : public BootFixture, public ::testing::WithParamInterface<SavedLevelCase> {};

TEST_P(SavedLevelBootTest, AnySavedLevelReachesTheMainScene) {
  const SavedLevelCase& c = GetParam();
  const fs::path file = assets / "Levels1" / "Level1.json";
  if (std::string(c.levelFile) == "missing") fs::remove(file);
  if (std::string(c.levelFile) == "corrupt") StoreTest::WriteBytes(file, "{\"XSize\": 2.5}");
  SaveUser(c.saved, 0);
  Engine::LogCapture log;
  Boot();
  ASSERT_TRUE(Until([&] { return InMain(); }, 10)) << "stage " << Load::StageName(load->stage());
  EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, "Boot: "), 0u);
  if (*c.logLine)
    EXPECT_EQ(LinesStartingWith(log, LogLevel::Info, c.logLine) + LinesStartingWith(log, LogLevel::Warning, c.logLine), 1u);
  EXPECT_EQ(Core::Utils::UserCacheMgr::Instance()->GetUserData()->GetLevel(), c.saved) << "the boot saves no level";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SavedLevelBootTest,
    ::testing::Values(SavedLevelCase{"PastThePack", 1001, "", ""},
                      SavedLevelCase{"PastTheLastLevel", 1000001, "", "Boot: the saved level 1000001 is past the last level"},
                      SavedLevelCase{"Huge", 2147483647, "", "Boot: the saved level 2147483647 is past the last level"},
                      SavedLevelCase{"Zero", 0, "", ""},
                      SavedLevelCase{"Negative", -5, "", ""},
                      SavedLevelCase{"MissingLevelFile", 1, "missing", "Boot: level 1 could not be preloaded ("},
                      SavedLevelCase{"CorruptLevelFile", 1, "corrupt", "Boot: level 1 could not be preloaded ("}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootFixture, StepThatNeverAnswersShowsTheRetryAfterTheStepTimeOut) {
  fs::remove(assets / "Zh" / "Localization.txt");
  Engine::LogCapture log;
  Boot();
  // The language file's own time-out is made longer than the boot's, so only the boot's ends it.
  Game::Mgr::DataMgr::Instance()->loadTimeoutSeconds = 600;
  Seconds(load->stepTimeoutSeconds - 0.1);
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  Seconds(0.2);
  EXPECT_EQ(load->stage(), Load::Stage::LoadFailed);
  EXPECT_TRUE(Shown(load->failNode));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Boot: the language data could not be loaded (no answer within 20 s); waiting for a retry"));

  fs::copy_file(ShippedAssets() / "Zh" / "Localization.txt", assets / "Zh" / "Localization.txt");
  load->btnRetry->Click();
  ASSERT_TRUE(Until([&] { return InMain(); }, 10));
  // The first request's own time-out comes much later and changes nothing.
  Seconds(600);
  EXPECT_EQ(runtime->ActiveSceneName(), GameScenes::Main);
  EXPECT_EQ(LinesStartingWith(log, LogLevel::Error, "Boot: "), 1u);
}

}  // namespace
}  // namespace BootTest
