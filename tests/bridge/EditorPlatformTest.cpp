// The desktop stand-in platform, the facade before InitSdk, and the desktop host bridge.
#include "BridgeFixture.h"
#include "Core/Devices/PlatformAndroid.h"
#include "Core/Devices/PlatformEditor.h"
#include "Engine/bridge/DesktopHostBridge.h"

namespace {
using Core::Mgr::AdHandler;
using Core::Mgr::AdsMgr;
using Engine::LogLevel;
using Lines = std::vector<std::string>;

// Creates the facade but leaves InitSdk to each test, so that the same fixture serves the editor
// platform, the state before InitSdk and the missing toast opener. Toasts are collected in a list
// instead of being shown.
class EditorPlatformTest : public BridgeTest::BridgeFixture {
protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    UseGroup(0);
    ads = AdsMgr::Create();
    AdsMgr::SetToastOpener([this](const std::string& text) { toasts.push_back(text); });
  }
  AdsMgr* ads = nullptr;
  Lines toasts;
};

TEST_F(EditorPlatformTest, ThisDesktopBuildChoosesTheEditorPlatform) {
  ads->InitSdk();
  EXPECT_NE(dynamic_cast<Core::Devices::PlatformEditor*>(ads->CurrentPlatform()), nullptr);
  // Comparing the pointers shows that the second InitSdk keeps the same object, not merely another
  // one of the same type.
  Core::Base::BasePlatform* chosen = ads->CurrentPlatform();
  ads->InitSdk();  // a second InitSdk keeps the platform
  EXPECT_EQ(ads->CurrentPlatform(), chosen);
}

// No frame runs between the requests and the checks, so each callback must have been called inside
// its own request. The login check answers false and the login true.
TEST_F(EditorPlatformTest, EveryRequestIsAnsweredAtOnceWithItsLogLine) {
  ads->InitSdk();
  int done = 0;
  ads->DisplayBannerAd({}, [&] { ++done; });
  ads->ConcealBannerAd({}, [&] { ++done; });
  ads->DisplayInterstitialAd({}, [&] { ++done; });
  ads->TrackEvent("win_3_45sec");
  ads->Shake();
  ads->ShowRateBox(5);
  std::vector<std::string> answers;
  ads->CheckLogin([&](bool ok) { answers.push_back(ok ? "check:true" : "check:false"); });
  ads->Login([&](bool ok) { answers.push_back(ok ? "login:true" : "login:false"); });
  EXPECT_EQ(done, 3);
  EXPECT_EQ(answers, (Lines{"check:false", "login:true"}));
  // Compares the whole log, so Shake, ShowRateBox, CheckLogin and Login must add no line. The
  // event key is logged as passed in, without the "userA_" that the phone platform puts before it.
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{LogLevel::Info, "bannerAd display"},
                                                        {LogLevel::Info, "bannerad hide"},
                                                        {LogLevel::Info, "insert ad display"},
                                                        {LogLevel::Info, "TrackEvent:win_3_45sec"}}));
}

TEST_F(EditorPlatformTest, ARewardedVideoSucceedsOnceAndLeavesNothingForAStrayAnswer) {
  ads->InitSdk();
  int revives = 0;
  // The flag at the end differs because the first request finds no AdHandler and creates it, while
  // the second finds it already there.
  for (const char* line : {"reward video   true", "reward video   false"}) {
    log.Clear();
    ads->DisplayRewardVideoAd({}, [&](bool ok, const std::string& error) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(error, "");
      ++revives;
    });
    EXPECT_TRUE(log.Contains(LogLevel::Info, line));  // whether the handler was missing
  }
  EXPECT_EQ(revives, 2);
  // Calls the handler directly, as a late host message would. Both requests have already been
  // answered, so no callback is left to run and revives stays at 2.
  AdHandler::Instance()->OnVideoReward("true");  // a stray duplicate answer
  EXPECT_EQ(revives, 2);
  EXPECT_TRUE(toasts.empty());
}

// Callbacks that take a bool are told false, so their callers are not left waiting. The banner
// callback carries no result and is not run, which is why "banner" is missing from the expected
// list. The dropped video also shows the "No Ad" toast.
TEST_F(EditorPlatformTest, RequestsBeforeInitSdkAreDroppedAndAnsweredWithFailure) {
  std::vector<std::string> got;
  ads->DisplayBannerAd({}, [&] { got.push_back("banner"); });
  ads->TrackEvent("lose_3");
  ads->DisplayRewardVideoAd({}, [&](bool ok, const std::string&) { got.push_back(ok ? "video:true" : "video:false"); });
  ads->CheckLogin([&](bool ok) { got.push_back(ok ? "check:true" : "check:false"); });
  ads->Login([&](bool ok) { got.push_back(ok ? "login:true" : "login:false"); });
  EXPECT_EQ(got, (Lines{"video:false", "check:false", "login:false"}));
  EXPECT_EQ(toasts, Lines{"No Ad"});
  for (const char* request : {"DisplayBannerAd", "TrackEvent", "DisplayRewardVideoAd", "CheckLogin", "Login"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("AdsMgr: ") + request + " before InitSdk; dropped"));
}

TEST_F(EditorPlatformTest, WithoutAViewManagerTheToastTextIsLogged) {
  // Takes away the opener that SetUp installed, so the toast has nowhere to go but the log. The
  // video request fails because InitSdk was not called, and its null callback must be tolerated.
  AdsMgr::SetToastOpener(nullptr);
  ads->DisplayRewardVideoAd({}, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "AdsMgr: toast \"No Ad\" (no view to show it)"));
}

// The phone platform over the in-process desktop host: its answers also wait for a later frame,
// and a second answer to one request does nothing.
class DesktopHostTest : public BridgeTest::BridgeFixture {};

TEST_F(DesktopHostTest, HandlersRunAndTheirAnswersArriveOnTheNextFrame) {
  UseGroup(1);
  // Handlers are registered before the bridge is moved into the platform, because this pointer is
  // empty afterwards.
  auto bridge = std::make_unique<Engine::DesktopHostBridge>(*runtime);
  Lines calls;
  // Answers twice from inside the request. Both answers are queued for a later frame, so the
  // caller's request returns before its callback runs.
  bridge->Handle("ShowRewardVideo", [&](const std::string& arg, Engine::DesktopHostBridge& host) {
    calls.push_back("ShowRewardVideo:" + arg);
    host.Answer(AdHandler::ObjectName, "OnVideoReward", "true");
    host.Answer(AdHandler::ObjectName, "OnVideoReward", "true");
  });
  bridge->Handle("TrackEvent", [&](const std::string& arg, Engine::DesktopHostBridge&) { calls.push_back(arg); });
  AdsMgr* ads = AdsMgr::Create();
  ads->InitSdkWith(std::make_unique<Core::Devices::PlatformAndroid>(std::move(bridge)));

  int revives = 0;
  ads->DisplayRewardVideoAd({}, [&](bool ok, const std::string&) { revives += ok; });
  ads->TrackEvent("ad_revive_7");
  // Traces the delivery: 0 right after the request, 1 after one frame, and still 1 two frames
  // later, because the second "true" finds no request waiting.
  EXPECT_EQ(revives, 0);
  runtime->Tick();
  EXPECT_EQ(revives, 1);
  runtime->RunFrames(2);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(calls, (Lines{"ShowRewardVideo:", "userB_ad_revive_7"}));
  // InitSdk has no handler here: one warning, however often it is called.
  ads->InitSdk({}, nullptr);
  // InitSdkWith has already sent InitSdk once, so the call above is the second one without a
  // handler. The count covers the whole test, and the repeat must not add another warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Desktop host: no handler for InitSdk"));
}

}  // namespace
