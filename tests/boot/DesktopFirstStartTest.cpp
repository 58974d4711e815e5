// The boot on the desktop as a new player meets it: the desktop's language on a first start, the
// login button on the first start only (the desktop platform remembers the login it grants), and
// the boot screen in the saved colour theme.
#include "Core/Devices/PlatformEditor.h"
#include "Engine/core/Environment.h"
#include "Engine/render/Camera.h"
#include "Core/Datas/UserData.h"
#include "Game/ui/UiTheme.h"
#include "Load/GameScenes.h"
#include "boot/BootFixture.h"

namespace BootTest {
namespace {

using Core::Utils::LocalizationUtils;

// Runs the same boot with PlatformEditor in place of the probe, so the answers to the login check
// come from the platform and not from PlatformLog.
class DesktopFirstStartTest : public BootFixture {
protected:
  void SetUp() override {
    // The base goes first: it wipes the asset folder that the next line copies into, and it
    // installs the probe that UseDesktopPlatform then replaces.
    BootFixture::SetUp();
    for (const char* folder : {"En", "Ja"}) fs::copy(ShippedAssets() / folder, assets / folder, fs::copy_options::recursive);
    UseDesktopPlatform();
  }
  void TearDown() override {
    BootFixture::TearDown();
    // The current environment may be this fixture's own member, so the pointer is cleared before
    // the fixture is destroyed.
    Engine::Environment::SetCurrent(nullptr);
  }
  void UseDesktopPlatform() { Core::Mgr::AdsMgr::Create()->InitSdkWith(std::make_unique<Core::Devices::PlatformEditor>()); }
  // The program closed and started again on the same saved data.
  void Relaunch() {
    // Unlike Restart, this keeps the store and the scratch folder, which is what carries the login
    // over. The catalogue was built on the runtime and therefore goes before it.
    catalogue.reset();
    runtime.reset();
    Core::Mgr::AdsMgr::Terminate();
    Core::Mgr::EventMgr::Terminate();
    LocalizationUtils::Reset();
    // Without this InMain() would still be true from the previous start, and waiting for the main
    // scene would end at once.
    mainEnteredAt.reset();
    runtime = std::make_unique<Engine::Runtime>();
    catalogue = std::make_unique<Engine::AssetCatalogue>(*runtime, assets);
    runtime->RegisterScene(GameScenes::Boot, GameScenes::BuildBoot);
    runtime->RegisterScene(GameScenes::Main, [this](Engine::Runtime& r) { mainEnteredAt = r.time(); });
    UseDesktopPlatform();
  }
  // Reads `load`, so it needs a Boot() first, and a new one after each Relaunch().
  bool LoginShown() { return load->stage() == Load::Stage::LoginButton && Shown(load->btnLogin->sceneObject()); }

  Engine::FixedEnvironment environment;
};

TEST_F(DesktopFirstStartTest, AnEnglishDesktopBootsInEnglishAndAsksForTheLoginOnce) {
  // No language is saved yet, so LANG decides: en_US.UTF-8 ends in the table "en".
  environment.values = {{"LANG", "en_US.UTF-8"}};
  Engine::Environment::SetCurrent(&environment);
  Boot();
  Frames(1);
  EXPECT_EQ(Text(load->loadingText2), "Loading...");
  EXPECT_EQ(Text(load->loginLabel), "Log in");
  ASSERT_TRUE(LoginShown()) << "the first start asks";
  load->btnLogin->Click();
  ASSERT_TRUE(Until([&] { return InMain(); }));
  EXPECT_EQ(LocalizationUtils::tableLanguage, "en");

  // The boot above was start 1. The third start shows that the login is still remembered after a
  // launch that did not ask for it.
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Relaunch();
    Boot();
    Frames(1);
    EXPECT_FALSE(LoginShown()) << "the login granted is remembered";
    EXPECT_EQ(load->stage(), Load::Stage::Loading);
    EXPECT_TRUE(Until([&] { return InMain(); }));
  }
}

TEST_F(DesktopFirstStartTest, TheSavedChoiceWinsOverTheDesktop) {
  environment.values = {{"LANG", "en_US.UTF-8"}};
  Engine::Environment::SetCurrent(&environment);
  // The two sources disagree on purpose, Japanese saved against English in LANG, so the texts show
  // which one was used.
  store->SetString(LocalizationUtils::LocalizationCache, "ja");
  Boot();
  EXPECT_EQ(Text(load->loadingText2), "読み込み中...");
  EXPECT_EQ(Text(load->loginLabel), "ログイン");
}

TEST_F(DesktopFirstStartTest, TheBootScreenFollowsTheSavedTheme) {
  for (int theme : {1, 2}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    // Restart calls the virtual TearDown and SetUp, so this class's versions run and the desktop
    // platform is installed again.
    Restart();
    Game::Datas::UserRunData record;
    record.theme = theme;
    // Saved before Boot(), because the colours are already checked after the first frame.
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
    Boot();
    const bool dark = theme == 2;
    Engine::SceneObject* background = load->uiRoot->Find("UILoading/Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetComponent<Engine::Image>()->color, UiTheme::Of(UiTheme::Role::Screen, dark));
    EXPECT_EQ(Engine::Camera::Main(*runtime)->backgroundColor, UiTheme::Of(UiTheme::Role::Screen, dark));
    EXPECT_EQ(load->loadingText2->color, UiTheme::Of(UiTheme::Role::Text, dark));
    EXPECT_EQ(store->GetString(Game::Datas::UserData::SaveKey), Game::Datas::WriteRecordJson(record))
        << "reading the theme leaves the record as it was";
  }
}

}  // namespace
}  // namespace BootTest
