/*
 * Checks what happens around a level start besides the lines themselves: the hint, the caption,
 * the random seed, the preloading of later levels and the camera's drag speed. The tests start a
 * level or build a scene, run frames or dispatch an event, then look at the state that should have
 * followed. Listeners and replacement services are put in place before the start, so that nothing
 * sent during it is missed.
 */
#include <gtest/gtest.h>

#include <any>

#include "Engine/core/Random.h"
#include "Engine/ui/ITextLabel.h"
#include "PlayFixture.h"

namespace PlayTest {
namespace {

using Core::Mgr::EventName;

// Two vertical lines side by side, (1, 0)-(1, 1) and (2, 0)-(2, 1), with both heads on the bottom
// row pointing down.
const char* kTwoLines = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[1,5]},{"Indices":[2,6]}]})";

class Label : public Engine::Component, public Engine::ITextLabel {
public:
  std::string text;
  void SetText(const std::string& t) override { text = t; }
  std::string GetText() const override { return text; }
  int GetFontSize() const override { return 20; }
  void SetFontSize(int) override {}
};

class CaptionServices : public RecordingServices {
public:
  std::string prefix = "Level ";
  std::string CaptionText(int level) override { return prefix + std::to_string(level); }
};

// Records every ShowGuide dispatch with its argument.
std::vector<bool>* ListenShowGuide(std::vector<std::shared_ptr<std::vector<bool>>>& keep) {
  // The handler shares ownership of the list, so a dispatch can write to it even after the
  // caller's keep has gone.
  auto seen = std::make_shared<std::vector<bool>>();
  keep.push_back(seen);
  Core::Mgr::EventMgr::Instance()->AddEventListener(EventName::ShowGuide, Core::Mgr::EventHandler([seen](const Core::Mgr::UEvent& e) {
    ASSERT_EQ(e.eventParams.size(), 1u);
    // any_cast throws unless the argument was stored as exactly a bool.
    seen->push_back(std::any_cast<bool>(e.eventParams[0]));
  }));
  return seen.get();
}

TEST_F(PlayFixture, TheHintIsShownWhenTheBoardStandsAndHiddenByATap) {
  std::vector<std::shared_ptr<std::vector<bool>>> keep;
  auto* seen = ListenShowGuide(keep);
  Start(kTwoLines);
  Frames(6);
  EXPECT_EQ(*seen, std::vector<bool>{true});
  // (-1, -1.5) is the middle of the first line, between its world points (-1, -2) and (-1, -1).
  Frames(2, "1 -1 -1.5\n");
  EXPECT_EQ(*seen, (std::vector<bool>{true, false}));
}

TEST_F(PlayFixture, TheCaptionFollowsTheLevelAndTheLanguage) {
  CaptionServices captions;
  ArrowCore::SetPlayServices(&captions);
  BuildScene();
  auto* label = rt.CreateObject("Caption")->AddComponent<Label>();
  Put(kTwoLines, 4);
  scene.game->Init(scene.hearts, label, 4, scene.slider);
  EXPECT_EQ(label->text, "Level 4");
  captions.prefix = "Niveau ";
  Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::REFRESHLANGUAGE);
  EXPECT_EQ(label->text, "Niveau 4");
  // The captions object is local to this test, so the fixture's services go back before it is
  // destroyed.
  ArrowCore::SetPlayServices(&services);
}

TEST_F(PlayFixture, EveryLevelStartReseedsTheSharedRandomSource) {
  Engine::Random::InitState(0);
  auto seeded = Engine::Random::GetState();
  // Moves the source away from the state of seed 0, so the match below can only come from the
  // level start seeding it again.
  Engine::Random::InitState(1234);
  Start(kTwoLines);
  EXPECT_EQ(Engine::Random::GetState(), seeded);
  EXPECT_EQ(rt.targetFrameRate, 60);
}

TEST_F(PlayFixture, TheNextThreeLevelsArePreloadedOnceTheBoardStands) {
  BoardTest::TempRoot assets;
  Engine::AssetCatalogue catalogue(rt, assets.path());
  // Level 5 has a file too, so its absence at the end means it was not preloaded, rather than that
  // it could not be found.
  for (int level = 2; level <= 5; ++level) assets.Write(Game::Mgr::LevelMgr::GetLevelPath(level), kTwoLines);
  Start(kTwoLines);
  EXPECT_EQ(levels->GetLevelData(2), nullptr);  // not before the build is done
  ASSERT_TRUE(BoardTest::Settle(rt, catalogue, [&] { return levels->GetLevelData(4) != nullptr; }));
  EXPECT_NE(levels->GetLevelData(2), nullptr);
  EXPECT_NE(levels->GetLevelData(3), nullptr);
  EXPECT_EQ(levels->GetLevelData(5), nullptr);
}

TEST_F(PlayFixture, TheCameraReadsTheDragSpeedSettingAgainWhenToldTo) {
  BuildScene();
  rt.RunFrames(1);  // the camera starts and reads the setting
  EXPECT_FLOAT_EQ(scene.cameraController->dragSpeed, 0.5f);
  Core::Utils::UserCacheMgr::Instance()->GetUserData()->SetSlide(0.9f);
  // Saving the setting alone leaves the camera as it was; the new value arrives with the event.
  EXPECT_FLOAT_EQ(scene.cameraController->dragSpeed, 0.5f);
  Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::RefreshDragSpeed);
  EXPECT_FLOAT_EQ(scene.cameraController->dragSpeed, 0.9f);
}

}  // namespace
}  // namespace PlayTest
