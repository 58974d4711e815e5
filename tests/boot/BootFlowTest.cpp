// The logged-in boot: the four preparation steps one after the other, the hearts of the A/B
// group, the percentage on its own 2.5 s clock, and the scene change after the two bar fills.
#include <map>

#include "boot/BootFixture.h"
#include "Core/Mgr/UIMgr.h"
#include "ArrowCore/LevelMgr.h"

namespace BootTest {
namespace {

using Core::Utils::LocalizationUtils;
using Engine::LogLevel;

// Compared with the log as whole strings, so rewording a step's message in the boot means changing
// it here too.
const std::vector<std::string> kStepLines = {
    "Boot: step 1 of 4: the language data",
    "Boot: step 2 of 4: the saved records",
    "Boot: step 3 of 4: the game screen",
    "Boot: step 4 of 4: the level",
};

// The log serves as the probe: a sink samples the frame, the loaded language and the level at the
// moment each step announces itself, which shows what the earlier steps had finished by then.
TEST_F(BootFixture, StepsRunInOrderEachAfterThePreviousHasFinished) {
  SaveUser(1, 0);
  // Each step's start, with its frame and what the earlier steps had made ready by then.
  struct Seen {
    std::string line;
    long long frame;
    std::string table;
    bool level;
  };
  std::vector<Seen> seen;
  int sink = Engine::Log::AddSink([&](const Engine::LogLine& line) {
    // Other log lines are passed over, so four entries mean four step announcements.
    if (!line.text.starts_with("Boot: step")) return;
    // The level manager may not exist yet when the first steps are announced, hence the null check
    // below.
    auto* levels = Game::Mgr::LevelMgr::Instance();
    seen.push_back({line.text, runtime->frameCount(), LocalizationUtils::tableLanguage,
                    levels && levels->GetLevelData(1) != nullptr});
  });
  Engine::LogCapture quiet;
  Boot();
  ASSERT_TRUE(Until([&] { return InMain(); }));
  Engine::Log::RemoveSink(sink);

  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(seen[i].line, kStepLines[i]);
  EXPECT_EQ(seen[0].table, "") << "nothing is loaded before the first step";
  EXPECT_EQ(seen[1].table, "zh-Hans") << "the records wait for the language table";
  EXPECT_LT(seen[0].frame, seen[1].frame) << "the language file arrives on a later frame";
  EXPECT_EQ(seen[1].frame, seen[2].frame) << "the records load at once";
  EXPECT_LT(seen[2].frame, seen[3].frame) << "the level waits for the game screen's template";
  // Level 1 is absent when step 4 begins and present once the main scene is entered, so it was
  // loaded in between.
  EXPECT_FALSE(seen[3].level);
  EXPECT_NE(Game::Mgr::LevelMgr::Instance()->GetLevelData(1), nullptr);
  // The fixture clears the journal after installing the probe, so this InitSdk is the boot's own
  // call. Login is missing because the login check was answered with true.
  EXPECT_EQ(platform->calls, (std::vector<std::string>{"InitSdk", "CheckLogin"}));
}

TEST_F(BootFixture, HeartsAndLevelFollowTheSavedRecord) {
  struct Case {
    const char* name;
    int abType;
    int level;
    int hearts;
    const char* line;
  };
  // Level 3 is the file Levels1/Level6.json (the order table of the first twenty levels).
  for (const Case& c : {Case{"group A", 0, 1, 3, "userA"}, Case{"group B", 1, 3, 5, "userB"},
                        Case{"a damaged group value counts as A", 7, 3, 3, "userA"}}) {
    SCOPED_TRACE(c.name);
    // Builds a new store and asset folder for each case. The level file and the user record must
    // come after it, or they would be wiped.
    Restart();
    fs::copy_file(ShippedAssets() / "Levels1" / "Level6.json", assets / "Levels1" / "Level6.json");
    SaveUser(c.level, c.abType);
    Engine::LogCapture log;
    Boot();
    ASSERT_TRUE(Until([&] { return InMain(); }));
    EXPECT_EQ(GameScenes::MainBoardOptions().hearts, c.hearts) << "the board of the main scene";
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
    // The std::string makes this a comparison of contents; two plain char pointers would be
    // compared by address.
    EXPECT_FALSE(log.Contains(LogLevel::Info, c.line == std::string("userA") ? "userB" : "userA"));
    EXPECT_NE(Game::Mgr::LevelMgr::Instance()->GetLevelData(c.level), nullptr) << "the saved level is loaded";
  }
}

// Each saved code is followed through the whole boot: first the captions shown at once, then the
// language table that ends up loaded.
TEST_F(BootFixture, SavedLanguageGivesTheBootTexts) {
  const std::map<std::string, std::string> captions = {
      {"en", "Loading..."}, {"ja", "読み込み中..."}, {"ko", "로딩 중..."}, {"zh-Hant", "載入中..."}, {"zh-Hans", "加载中..."},
      {"xx", "加载中..."},  // an unknown saved code: the default language
  };
  for (const auto& [code, caption] : captions) {
    SCOPED_TRACE(code);
    Restart();
    // The fixture brings only the Chinese file, so the folders of the other languages are added
    // here.
    for (const char* folder : {"En", "Ja", "Ko", "Tw"})
      fs::copy(ShippedAssets() / folder, assets / folder, fs::copy_options::recursive);
    store->SetString(LocalizationUtils::LocalizationCache, code);
    // Only the check is refused. The login itself still answers true, so the click below leads on
    // to the main scene.
    platform->checkAnswer = false;  // the login button shows its label
    Engine::LogCapture quiet;
    Boot();
    // Checked after the first frame, before the controller has started, so these texts can't
    // depend on the language table that step 1 loads.
    EXPECT_EQ(Text(load->loadingText2), caption);
    EXPECT_EQ(Text(load->loginLabel), LocalizationUtils::GetLoginText());
    // The controller starts in this frame and gets the refused login check, so the click has to
    // come after it.
    Frames(1);
    load->btnLogin->Click();
    ASSERT_TRUE(Until([&] { return InMain(); }));
    EXPECT_EQ(LocalizationUtils::tableLanguage, code == "xx" ? "zh-Hans" : code);
  }
}

// The 5 s time-out outlasts the 2.5 s percentage, so the first step is still open when the label
// reaches 100.
TEST_F(BootFixture, PercentageReaches100After2Point5SecondsWhileAStepIsStillRunning) {
  // Without its file the language step waits for the data manager's 5 s time-out.
  fs::remove(assets / "Zh" / "Localization.txt");
  Engine::LogCapture log;
  Boot();
  Frames(1);  // started: the login check answered, loading began
  ASSERT_EQ(load->stage(), Load::Stage::Loading);
  EXPECT_LE(load->currentPercentage, 1) << "the percentage has just begun";

  // 1.25 s is 75 of the 150 frames, so 50 percent. One frame is worth about 0.67, which the margin
  // of 1 covers.
  Seconds(1.25);
  EXPECT_NEAR(load->currentPercentage, 50, 1);
  EXPECT_EQ(Text(load->loadingText), std::to_string(load->currentPercentage) + "%");
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Percentage animation completed!"));

  Seconds(1.25);
  EXPECT_EQ(load->currentPercentage, 100);
  EXPECT_EQ(Text(load->loadingText), "100%");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Percentage animation completed!"));
  EXPECT_EQ(load->CurrentStep(), 1) << "the first step is still waiting";
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  // A full percentage alone does not change the scene; the steps must finish too.
  EXPECT_FALSE(InMain());
}

TEST_F(BootFixture, SceneChangeWaitsForTheStepsThenTheTwoFills) {
  SaveUser(1, 0);
  Engine::LogCapture quiet;
  Boot();
  // Until checks before each frame, so it stops on the first frame that ends in the Filling stage,
  // and `ready` is that frame's time.
  ASSERT_TRUE(Until([&] { return load->stage() == Load::Stage::Filling; }));
  const double ready = runtime->time();
  EXPECT_NE(Game::Mgr::LevelMgr::Instance()->GetLevelData(1), nullptr);
  EXPECT_FALSE(load->queueUtils->isRun()) << "the queue has ended with the level step";
  EXPECT_LT(load->fillImage->fillAmount, 0.1f);
  EXPECT_EQ(load->fillImage2->fillAmount, 0.0f);

  // The first fill takes 1.5 s, or 90 frames. Stopping after 88 catches the bar just short of
  // full, and the two frames further down complete it.
  Seconds(1.5 - 2.0 / 60);
  EXPECT_GT(load->fillImage->fillAmount, 0.9f);
  EXPECT_LT(load->fillImage->fillAmount, 1.0f);
  EXPECT_EQ(load->fillImage2->fillAmount, 0.0f) << "the second bar waits for the first";
  Seconds(2.0 / 60);
  EXPECT_EQ(load->fillImage->fillAmount, 1.0f);

  // 28 more frames make 118 since `ready`. The second fill lasts 0.5 s, so the scene change is due
  // at about frame 120.
  Seconds(0.5 - 2.0 / 60);
  EXPECT_GT(load->fillImage2->fillAmount, 0.5f);
  EXPECT_FALSE(InMain());
  ASSERT_TRUE(Until([&] { return InMain(); }, 0.2));
  // The margin of two and a half frames allows for the scene change falling on a frame next to the
  // exact 2 s.
  EXPECT_NEAR(*mainEnteredAt - ready, 2.0, 2.5 / 60);
  EXPECT_EQ(runtime->ActiveSceneName(), GameScenes::Main);
  // Looked up afresh because `load` still points to the controller of the scene that was left;
  // don't use that pointer from here on.
  EXPECT_EQ(runtime->FindComponentOfType<Load>(), nullptr) << "the boot scene is gone";
  Engine::SceneObject* overlay = Core::Mgr::UIMgr::Instance()->GetUILoading();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeInHierarchy()) << "the interface root and the overlay survive the change";
}

}  // namespace
}  // namespace BootTest
