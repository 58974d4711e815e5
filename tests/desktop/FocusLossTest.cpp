// The desktop window's focus and minimise events reach the game through SDL's queue (dummy video
// driver) and make it save: the stamina manager writes its state with the time of the pause, the
// records written before are on disk for a second connection, and the desktop component counts
// the pause and finds nothing left unsaved.
#include <gtest/gtest.h>

#include <memory>

#include "ArrowCore/DesktopPlay.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Clock.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/platform/FullScreen.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/platform/WindowEvents.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Datas/EnergyData.h"
#include "Game/Mgr/EnergyMgr.h"
#include "board/BoardTestSupport.h"

namespace {

using Engine::DateTime;
using Engine::WindowEventKind;

const DateTime kStart{2026, 3, 14, 10, 0, 0};

class FocusLossTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = Engine::Window::Open({}, &error);
    ASSERT_TRUE(window) << error;
    Engine::KeyValueStore::SetCurrent(store.get());
    Core::Mgr::EventMgr::Create();
    Engine::WallClock::PinUtc(kStart);
    runtime = std::make_unique<Engine::Runtime>();
    input = std::make_unique<Engine::SdlInputSource>(window.get());
    runtime->SetInputSource(input.get());
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    energy = Game::Mgr::EnergyMgr::Create();
    energy->InitializeStaminaSystem();
    desktop = runtime->CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
    runtime->Tick();
  }
  void TearDown() override {
    if (runtime) runtime->SetInputSource(nullptr);
    runtime.reset();
    Core::Mgr::EventMgr::Terminate();
    Engine::KeyValueStore::SetCurrent(nullptr);
    Engine::WallClock::Unpin();
  }
  // The energy record as a second connection to the same file reads it.
  std::string StoredEnergy() const {
    auto other = Engine::KeyValueStore::Open(dir.path());
    return other->GetString(Game::Datas::EnergyData::SaveKey).value_or("<absent>");
  }
  void Post(WindowEventKind kind) {
    ASSERT_TRUE(Engine::PostWindowEvent(*window, kind));
    runtime->Tick();
  }

  std::string error;
  std::unique_ptr<Engine::Window> window;
  BoardTest::TempRoot dir;
  std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::Open(dir.path());
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::SdlInputSource> input;
  Game::Mgr::EnergyMgr* energy = nullptr;
  ArrowCore::DesktopPlay* desktop = nullptr;
};

TEST_F(FocusLossTest, LosingFocusOrBeingMinimisedSavesAndComingBackResumes) {
  struct Step {
    WindowEventKind kind;
    int secondsLater;  // wall clock when the event comes
    bool paused;       // the window input's state after it
    int pauses;        // pauses the game has seen
    int savedAt;       // the time on the stored stamina record, seconds from the start
  };
  const Step steps[] = {
      {WindowEventKind::FocusLost, 40, true, 1, 40},
      {WindowEventKind::FocusLost, 50, true, 1, 40},  // already paused: no second message
      {WindowEventKind::FocusGained, 60, false, 1, 40},  // resuming writes nothing
      {WindowEventKind::Minimised, 90, true, 2, 90},
      {WindowEventKind::Restored, 120, false, 2, 90},
  };
  // A level reached before the pause: written through, on disk for anyone who opens the file.
  Core::Utils::UserCacheMgr::Instance()->GetUserData()->AddLevel(4);
  const std::string savedLevel = Engine::KeyValueStore::Open(dir.path())->GetString("UserData").value_or("");
  EXPECT_NE(savedLevel.find("\"level\":5"), std::string::npos) << savedLevel;

  for (const Step& s : steps) {
    const DateTime at = kStart.AddSeconds(s.secondsLater);
    Engine::WallClock::PinUtc(at);
    Post(s.kind);
    EXPECT_EQ(input->paused(), s.paused) << s.secondsLater;
    EXPECT_EQ(desktop->pauses, s.pauses) << s.secondsLater;
    EXPECT_EQ(desktop->pendingAfterPause, 0u);
    const std::string savedAt = kStart.AddSeconds(s.savedAt).ToIso8601();
    EXPECT_NE(StoredEnergy().find(savedAt), std::string::npos) << s.secondsLater << ": " << StoredEnergy();
  }
}

TEST_F(FocusLossTest, AResizeChangesTheLayoutSizeToTheOutputPixels) {
  ASSERT_TRUE(Engine::PostWindowEvent(*window, WindowEventKind::Resized, 400, 700));
  runtime->Tick();
  EXPECT_EQ(Engine::Screen::size(), window->OutputSize());
  EXPECT_FALSE(Engine::PostWindowEvent(*window, WindowEventKind::Resized, 0, 700));
}

TEST_F(FocusLossTest, FullScreenGoesOnAndOff) {
  ASSERT_FALSE(Engine::IsFullScreen(*window));
  ASSERT_TRUE(Engine::ToggleFullScreen(*window));
  EXPECT_TRUE(Engine::IsFullScreen(*window));
  runtime->Tick();
  EXPECT_EQ(Engine::Screen::size(), window->OutputSize()) << "layout follows the output in full screen too";
  ASSERT_TRUE(Engine::ToggleFullScreen(*window));
  EXPECT_FALSE(Engine::IsFullScreen(*window));
}

}  // namespace
