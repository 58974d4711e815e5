// The settings screen: its layout by where it was opened from, the switches, the drag speed, the
// language, the way home, the restart and the level skip.
#include "Engine/text/FontLibrary.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Slider.h"
#include "Core/Mgr/DataMgr.h"
#include "Game/ui/PanelSettings.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Core::Mgr::EventName;

// Drives the settings panel through real clicks and reads the result back from the panel, the
// saved user data and host, the list of recorded calls that several tests compare entry by entry.
class SettingsTest : public ScreensFixture {
protected:
  // Opens the game over the home screen, steps one frame at a time until the level is playable,
  // then opens the settings from it. The limit of 300 frames keeps a level that never starts from
  // hanging the test.
  PanelSettings* OpenFromGame() {
    Open(UIID::PanelGame, UIID::PanelHome);
    for (int i = 0; i < 300 && Game()->State() != ArrowCore::PlayState::Playing; ++i) Frames(1);
    // Cleared before the panel opens, so what host holds afterwards comes from opening the
    // settings and not from starting the game.
    host.clear();
    return Open<PanelSettings>(UIID::PanelSettings, UIID::PanelGame);
  }
  // Returns the layout size, not screen pixels. The path must name an object in the panel, shown
  // or hidden.
  Engine::Vector2 SizeOf(const std::string& path) { return Find(UIID::PanelSettings, path)->GetComponent<Engine::RectTransform>()->sizeDelta; }
  // The toasts opened since the last call.
  std::string LastToast() {
    // An empty string stands for no open toast. The text is read before the toast is closed, and
    // closing it keeps the next call from reading the same message again.
    std::string text = IsOpen(UIID::PanelToast) ? TextOf(UIID::PanelToast, "Pill/Text") : "";
    if (IsOpen(UIID::PanelToast)) mgr->CloseViewById(UIID::PanelToast);
    Frames(20);
    return text;
  }
};

TEST_F(SettingsTest, LaysItselfOutByWhereItWasOpenedFrom) {
  OpenFromGame();
  EXPECT_TRUE(Shown(UIID::PanelSettings, "Panel/GameButtons/BtnBack"));
  EXPECT_TRUE(Shown(UIID::PanelSettings, "Panel/GameButtons"));
  EXPECT_FLOAT_EQ(SizeOf("Panel").x, 603);
  // Kept for the second half of the test, where the panel opened from home is measured against it.
  const float fromGame = SizeOf("Panel").y;
  EXPECT_EQ(host, (std::vector<std::string>{"banner on"}));
  View(UIID::PanelSettings)->CloseUI();
  Frames(20);
  EXPECT_EQ(host.back(), "banner off");

  // From home the way home and the restart are gone and the panel is shorter by their row
  // (where the rest of it goes: WindowLayoutTest).
  Open(UIID::PanelSettings, UIID::PanelHome);
  EXPECT_FALSE(Shown(UIID::PanelSettings, "Panel/GameButtons"));
  EXPECT_FLOAT_EQ(SizeOf("Panel").x, 603);
  // The margin is half the row's height: if the row were 100 high, the home panel would have to be
  // more than 50 shorter. The hidden row can still be measured because it stays in the scene.
  EXPECT_LT(SizeOf("Panel").y, fromGame - SizeOf("Panel/GameButtons").y / 2);
}

TEST_F(SettingsTest, EveryVisibleLabelStaysInsideThePanel) {
  for (const char* lang : {"en", "zh-Hans", "zh-Hant", "ja", "ko"}) {
    SCOPED_TRACE(lang);
    UseLanguage(lang);
    Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::REFRESHLANGUAGE);
    // The panel opens in the first pass and stays open, so the later languages test labels that
    // change in place on a panel already laid out.
    PanelSettings* view = IsOpen(UIID::PanelSettings) ? View<PanelSettings>(UIID::PanelSettings) : OpenFromGame();
    Frames(2);
    Engine::Rect panel = Find(UIID::PanelSettings, "Panel")->GetComponent<Engine::RectTransform>()->ScreenRect();
    std::vector<Engine::TextLabel*> labels;
    view->sceneObject()->GetComponentsInChildren(labels, false);
    for (auto* label : labels) {
      // Hidden and empty labels draw nothing, so where their rectangles lie does not matter.
      if (!label->sceneObject()->activeInHierarchy() || label->text.empty()) continue;
      Engine::Rect r = label->GetComponent<Engine::RectTransform>()->ScreenRect();
      EXPECT_GE(r.x, panel.x) << label->sceneObject()->GetName();
      // The right and bottom edges allow half a pixel for rounding: with a panel from 100 to 700,
      // a label may end at 700.5 but may not start at 99.9.
      EXPECT_LE(r.x + r.width, panel.x + panel.width + 0.5f) << label->sceneObject()->GetName();
      EXPECT_GE(r.y, panel.y) << label->sceneObject()->GetName();
      EXPECT_LE(r.y + r.height, panel.y + panel.height + 0.5f) << label->sceneObject()->GetName();
    }
  }
}

struct VersionCase {
  int abType;
  const char* label;
};

class SettingsVersionTest : public SettingsTest, public ::testing::WithParamInterface<VersionCase> {
protected:
  // Saves a record with the case's group under the key the user data uses, so the group comes from
  // the store as it would for a returning player.
  void SeedRecords() override {
    Game::Datas::UserRunData record;
    record.abType = GetParam().abType;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
};

TEST_P(SettingsVersionTest, ShowsTheVersionOfTheGroup) {
  Open(UIID::PanelSettings, UIID::PanelHome);
  EXPECT_EQ(TextOf(UIID::PanelSettings, "Panel/Version"), GetParam().label);
}

// Group 1 shows the _b version while 0 and 3 both show _a. The lambda makes the test names from
// the group number, so two cases must not share one.
INSTANTIATE_TEST_SUITE_P(Groups, SettingsVersionTest,
                         ::testing::Values(VersionCase{0, "1.0.1_a"}, VersionCase{1, "1.0.1_b"}, VersionCase{3, "1.0.1_a"}),
                         [](const auto& info) { return "abType" + std::to_string(info.param.abType); });

TEST_F(SettingsTest, SwitchesFlipTheirSavedValueAndShowIt) {
  // With shake saved as off and sound left on, a single opening shows both states of a switch.
  User()->SetShake(false);
  Open(UIID::PanelSettings, UIID::PanelHome);
  EXPECT_TRUE(Shown(UIID::PanelSettings, "Panel/Switches/BtnSFX/on"));
  EXPECT_FALSE(Shown(UIID::PanelSettings, "Panel/Switches/BtnSFX/off"));
  EXPECT_FALSE(Shown(UIID::PanelSettings, "Panel/Switches/BtnShake/on"));
  EXPECT_TRUE(Shown(UIID::PanelSettings, "Panel/Switches/BtnShake/off"));

  struct Case {
    const char* button;
    // A function rather than a value, so that each call reads the setting as it is after the
    // latest click.
    std::function<bool()> saved;
  };
  const Case cases[] = {
      {"BtnSFX", [this] { return User()->GetSfx(); }},
      {"BtnMusic", [this] { return User()->GetMusic(); }},
      {"BtnShake", [this] { return User()->GetShake(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::string path = std::string("Panel/Switches/") + c.button;
    // Two presses cover both directions and restore the first value: shake goes from off to on,
    // then back to off.
    for (int press = 0; press < 2; ++press) {
      bool before = c.saved();
      Click(UIID::PanelSettings, path);
      EXPECT_EQ(c.saved(), !before);
      EXPECT_EQ(Shown(UIID::PanelSettings, path + "/on"), !before);
      EXPECT_EQ(Shown(UIID::PanelSettings, path + "/off"), before);
    }
  }
}

TEST_F(SettingsTest, MusicStopsAtOnceAndComesBackQuietly) {
  Core::Mgr::AudioMgr::Instance()->playMusic(Core::Mgr::AudioId::Bgm, true, 1);
  Frames(3);
  ASSERT_EQ(audio->Sounding("Bgm").size(), 1u);
  Open(UIID::PanelSettings, UIID::PanelHome);
  Click(UIID::PanelSettings, "Panel/Switches/BtnMusic");
  EXPECT_FALSE(User()->GetMusic());
  EXPECT_TRUE(audio->Sounding("Bgm").empty());
  Click(UIID::PanelSettings, "Panel/Switches/BtnMusic");
  // An assertion that ends the test here, because the next lines index the first sounding entry.
  ASSERT_EQ(audio->Sounding("Bgm").size(), 1u);
  EXPECT_TRUE(audio->Sounding("Bgm")[0].loop);
  EXPECT_FLOAT_EQ(audio->Sounding("Bgm")[0].volume, 0.1f);
}

TEST_F(SettingsTest, DragSpeedIsSavedAndAnnounced) {
  User()->SetSlide(0.25f);
  PanelSettings* view = Open<PanelSettings>(UIID::PanelSettings, UIID::PanelHome);
  EXPECT_FLOAT_EQ(view->_Slider->value(), 0.25f);
  int heard = 0;
  Core::Mgr::EventHandler handler([&](const Core::Mgr::UEvent&) { ++heard; });
  // Added after the panel has opened, so setting up the slider is not counted, and removed before
  // the local handler and its counter go out of scope.
  Core::Mgr::EventMgr::Instance()->AddEventListener(EventName::RefreshDragSpeed, handler);
  view->_Slider->SetValue(0.8f);
  Core::Mgr::EventMgr::Instance()->RemoveEventListener(EventName::RefreshDragSpeed, handler);
  EXPECT_FLOAT_EQ(User()->GetSlide(), 0.8f);
  EXPECT_EQ(heard, 1);
}

TEST_F(SettingsTest, LanguageChoicesSendTheirEventAndSwitchTheLanguage) {
  using Engine::FontFace;
  struct Case {
    int index;
    const char* code;
    const char* event;
    FontFace face;  // the glyph shapes the language's texts are drawn with
  };
  // The panel opens in English, so the rows begin with another language and come back to English
  // later. Index 7 lies past the five choices and is treated as English, event included.
  const Case cases[] = {
      {4, "ko", "track setLanguage_Korean", FontFace::Korean},
      {1, "zh-Hans", "track setLanguage_Simplified_Chinese", FontFace::SimplifiedChinese},
      {2, "zh-Hant", "track setLanguage_Traditional_Chinese", FontFace::TraditionalChinese},
      {3, "ja", "track setLanguage_Japanese", FontFace::Japanese},
      {0, "en", "track setLanguage_English", FontFace::SimplifiedChinese},
      {7, "en", "track setLanguage_English", FontFace::SimplifiedChinese},
  };
  Game::Mgr::DataMgr::Create();
  PanelSettings* view = Open<PanelSettings>(UIID::PanelSettings, UIID::PanelHome);
  EXPECT_EQ(view->_Dropdown->value(), 0);
  EXPECT_EQ(view->_Dropdown->options, PanelSettings::LanguageNames());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    host.clear();
    // Calling the handler directly lets an index that the list does not offer be tried too.
    view->OnLanguageChange(c.index);
    Frames(10);
    EXPECT_EQ(host, std::vector<std::string>{c.event});
    EXPECT_EQ(Core::Utils::LocalizationUtils::currentLan, c.code);
    EXPECT_EQ(PanelSettings::GetLanguage(), c.index <= 4 ? c.index : 0);
    EXPECT_EQ(Engine::FontLibrary::Shared().CurrentFace(), c.face);
  }
  // A language code without an entry in the list is reported as index 0, English.
  Core::Utils::LocalizationUtils::currentLan = "fr";
  EXPECT_EQ(PanelSettings::GetLanguage(), 0);
}

TEST_F(SettingsTest, HomeClearsTheBoardAndLeavesOnlyTheHomeScreen) {
  OpenFromGame();
  Click(UIID::PanelSettings, "Panel/GameButtons/BtnBack", 40);
  EXPECT_FALSE(IsOpen(UIID::PanelSettings));
  EXPECT_FALSE(IsOpen(UIID::PanelGame));
  EXPECT_TRUE(IsOpen(UIID::PanelHome));
  // Counting the children of the root shows that the other screens were removed, not just hidden.
  EXPECT_EQ(mgr->uiRoot->ChildCount(), 1u);
  EXPECT_TRUE(Game()->GetAllLines().empty());
}

TEST_F(SettingsTest, RestartBuildsTheLevelAgain) {
  OpenFromGame();
  size_t lines = Game()->GetAllLines().size();
  Click(UIID::PanelSettings, "Panel/GameButtons/BtnRestart", 2);
  EXPECT_FALSE(IsOpen(UIID::PanelSettings));
  // Checked before any further frames, while the level is still being built; the loop below then
  // waits for play.
  EXPECT_EQ(Game()->State(), ArrowCore::PlayState::Building);
  for (int i = 0; i < 300 && Game()->State() != ArrowCore::PlayState::Playing; ++i) Frames(1);
  EXPECT_EQ(Game()->GetAllLines().size(), lines);
}

// Only a whole number from 1 up to the last level goes to the level store (past the shipped pack
// the level is built from its number); everything else gets a message and the level in play stays.
TEST_F(SettingsTest, TheLevelSkipTakesOnlyALevelThatExists) {
  struct Case {
    const char* typed;
    const char* message;  // empty: the level starts
    int level;
  };
  // Refused rows expect level 1, the saved level that each pass starts from. "0" consists of
  // digits, so it gets a different message from "abc".
  const Case cases[] = {
      {"", "Type a level number, digits only", 1},
      {"abc", "Type a level number, digits only", 1},  // the field keeps nothing of it
      {"-3", "Type a level number, digits only", 1},   // the field keeps a leading minus
      {"0", "There is no level 0", 1},
      {"1001", "", 1001},
      {"999999", "", 999999},  // the longest number the field takes
      {"12", "", 12},
      {"007", "", 7},
      {"250", "", 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    PanelSettings* view = OpenFromGame();
    ASSERT_NE(view, nullptr);
    view->_InputField->SetText(c.typed);
    Click(UIID::PanelSettings, "Panel/SkipRow/BtnGo");
    Frames(10);
    EXPECT_EQ(LastToast(), c.message);
    EXPECT_EQ(Game()->CurrentLevel(), c.level);
    EXPECT_EQ(User()->GetLevel(), 1) << "the saved level never changes";
    // The first character of an empty message is zero, so "12" expects the panel closed and "0"
    // expects it still open.
    EXPECT_EQ(IsOpen(UIID::PanelSettings), *c.message != 0);
    if (IsOpen(UIID::PanelSettings)) View(UIID::PanelSettings)->CloseUI();
    // Each pass closes the game screen and clears the board, so the next row starts from a new
    // level 1.
    mgr->CloseViewById(UIID::PanelGame);
    Game()->ClearGame();
    Frames(20);
  }
}

TEST(LevelNumberTest, DigitsOnlyFromOne) {
  struct Case {
    const char* text;
    std::optional<int> level;
  };
  // Leading zeros are accepted, so "0009" gives 9. Nine digits pass and 1000000000 does not,
  // though it would fit a 32-bit int. Signs, spaces, exponents and digits outside ASCII give no
  // level.
  const Case cases[] = {{"1", 1},          {"25", 25},          {"0009", 9},        {"999999999", 999999999},
                        {"0", std::nullopt}, {"", std::nullopt}, {"+5", std::nullopt}, {" 5", std::nullopt},
                        {"5 ", std::nullopt}, {"1e3", std::nullopt}, {"1000000000", std::nullopt}, {"٣", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(PanelSettings::ParseLevelNumber(c.text), c.level) << c.text;
}

}  // namespace
}  // namespace ScreensTest
