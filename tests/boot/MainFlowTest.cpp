// The main scene: the game screen opened at once with the action that hides the loading overlay,
// the looping music, and the play-time milestones over an hour of fixed-clock frames.
#include "Core/Base/BaseUI.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/audio/AudioSource.h"
#include "Engine/audio/AudioSystem.h"
#include "Engine/ui/UiTemplate.h"
#include "Game/Mgr/EnergyMgr.h"
#include "Main/Main.h"
#include "boot/BootFixture.h"

namespace BootTest {
namespace {

using Engine::LogLevel;

// The game screen's stand-in: keeps what it was opened with.
class ProbeGame : public Core::Base::BaseUI {
public:
  static inline std::vector<Core::Base::UIParams> opened;
  static inline std::vector<UIID> from;
  void Init(const Core::Base::UIParams& list) override {
    opened.push_back(list);
    from.push_back(fromId);
  }
  std::string TypeName() const override { return "ProbeGame"; }
};

class MainFlowTest : public BootFixture {
protected:
  void SetUp() override {
    BootFixture::SetUp();
    ProbeGame::opened.clear();
    ProbeGame::from.clear();
    Engine::RegisterTemplateComponent("ProbeGame", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
      return o.AddComponent<ProbeGame>()->ReadTemplate(f);
    });
    StoreTest::WriteBytes(assets / "Interface" / "PanelGame.json",
                          R"({"name": "PanelGame", "anchor": "stretch",
                              "components": [{"type": "canvas"}, {"type": "ProbeGame"}]})");
    fs::create_directories(assets / "SFX");
    fs::copy_file(ShippedAssets() / "SFX" / "Bgm.mp3", assets / "SFX" / "Bgm.mp3");
    Engine::AudioSystem::SetDevice(Engine::MakeSilentAudioDevice());
    runtime->RegisterScene(GameScenes::Main, [this](Engine::Runtime& r) {
      mainEnteredAt = r.time();
      GameScenes::BuildMain(r);
    });
  }
  void TearDown() override {
    BootFixture::TearDown();
    Engine::AudioSystem::SetDevice(nullptr);
  }
};

TEST_F(MainFlowTest, OpensTheGameScreenWhoseActionHidesTheOverlay) {
  Engine::LogCapture quiet;
  Boot();
  ASSERT_TRUE(Until([&] { return !ProbeGame::opened.empty(); }));
  Main* main = Main::Instance();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(ProbeGame::opened.size(), 1u);
  EXPECT_EQ(ProbeGame::from[0], UIID::PanelHome);
  ASSERT_EQ(ProbeGame::opened[0].size(), 1u);
  Core::Base::UIAction hide = Core::Base::ActionParam(ProbeGame::opened[0], 0);
  ASSERT_TRUE(hide);

  auto* ui = Core::Mgr::UIMgr::Instance();
  Engine::SceneObject* overlay = ui->GetUILoading();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeInHierarchy()) << "the overlay stays until the game screen is ready";
  hide();
  EXPECT_FALSE(overlay->activeSelf());
  ASSERT_FALSE(overlay->Parent()->Children().empty());
  EXPECT_EQ(overlay->Parent()->Children().back(), overlay) << "moved to the end of its parent's children";

  // The music: Bgm on a looping pooled source at full volume.
  Frames(3);
  bool playing = false;
  for (Engine::AudioSource* source : Core::Mgr::AudioMgr::Instance()->audioSources)
    if (source->clip && source->clip->name() == "Bgm") playing = source->loop && source->volume() == 1.0f;
  EXPECT_TRUE(playing);
  EXPECT_FALSE(Game::Mgr::EnergyMgr::Instance() && Game::Mgr::EnergyMgr::Instance()->IsRunning())
      << "the main scene's start does not start the stamina manager";
}

TEST_F(MainFlowTest, StaminaBridgeDispatchesTheCountdownOnce) {
  Engine::LogCapture quiet;
  Boot();
  ASSERT_TRUE(Until([&] { return Main::Instance() != nullptr; }));
  std::vector<std::pair<bool, std::string>> seen;
  Core::Mgr::EventHandler listen([&](const Core::Mgr::UEvent& e) {
    ASSERT_EQ(e.eventParams.size(), 2u);
    seen.emplace_back(std::any_cast<bool>(e.eventParams[0]), std::any_cast<std::string>(e.eventParams[1]));
  });
  Core::Mgr::EventMgr::Instance()->AddEventListener(Core::Mgr::EventName::RefreshEnergyTime, listen);
  Main::InitializeStaminaSystem();
  Main::InitializeStaminaSystem();  // a second call adds no second bridge
  auto* energy = Game::Mgr::EnergyMgr::Instance();
  ASSERT_NE(energy, nullptr);
  ASSERT_TRUE(energy->TryUseStamina(1));  // below full, so the countdown is published
  Seconds(1.05);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].first);
  EXPECT_EQ(seen[0].second, energy->GetFormattedTimeRemaining());
  Core::Mgr::EventMgr::Instance()->RemoveEventListener(Core::Mgr::EventName::RefreshEnergyTime, listen);
}

// The milestones on their own: a main controller in a runtime with the probe platform.
class MilestoneTest : public BootFixture {
protected:
  void SetUp() override {
    BootFixture::SetUp();
    Engine::AudioSystem::SetDevice(Engine::MakeSilentAudioDevice());
  }
  void TearDown() override {
    BootFixture::TearDown();
    Engine::AudioSystem::SetDevice(nullptr);
  }
  std::vector<std::pair<std::string, double>> Events() const {
    std::vector<std::pair<std::string, double>> out;
    for (size_t i = 0; i < platform->calls.size(); ++i)
      if (platform->calls[i].starts_with("TrackEvent ")) out.emplace_back(platform->calls[i].substr(11), times[i]);
    return out;
  }
  // Runs frames, noting the game time at which each platform call was made.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      runtime->Tick();
      while (times.size() < platform->calls.size()) times.push_back(runtime->time());
    }
  }
  std::vector<double> times;
};

TEST_F(MilestoneTest, AnHourSendsEachMilestoneOnceInOrderAtItsMinute) {
  Engine::LogCapture quiet;
  runtime->CreateObject("Main")->AddComponent<Main>();
  Run(60 * 1800);
  // Leaving the app and coming back does not reset the count.
  runtime->SendApplicationPause(true);
  runtime->SendApplicationPause(false);
  Run(60 * 1860);

  const std::vector<std::pair<const char*, int>> expected = {{"time_3", 180},  {"time_5", 300},   {"time_7", 420},
                                                             {"time_9", 540},  {"time_15", 900},  {"time_30", 1800},
                                                             {"time_60", 3600}};
  auto events = Events();
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].first, expected[i].first);
    EXPECT_NEAR(events[i].second, expected[i].second, 1.5 / 60) << expected[i].first;
  }
  EXPECT_NEAR(Main::Instance()->seconds, 3660, 1);
}

TEST_F(MilestoneTest, ALongFrameCatchesUpOneSecondPerFrameWithoutSkippingAMilestone) {
  Engine::LogCapture quiet;
  runtime->CreateObject("Main")->AddComponent<Main>();
  Run(60);
  auto& clock = dynamic_cast<Engine::FixedStepClock&>(runtime->clock());
  const double step = clock.step;
  clock.step = 400;  // one frame of 400 s (the app was away)
  Run(1);
  clock.step = step;
  EXPECT_LE(Main::Instance()->seconds, 2) << "one second is counted per frame";
  // About 406 frames work off the 400 s, then time runs on as usual past 420 s.
  Run(1300);
  EXPECT_NEAR(Main::Instance()->seconds, 423, 2);
  auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "time_3");
  EXPECT_EQ(events[1].first, "time_5");
  EXPECT_EQ(events[2].first, "time_7");
}

}  // namespace
}  // namespace BootTest
