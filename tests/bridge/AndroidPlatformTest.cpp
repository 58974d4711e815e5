// The phone platform end to end: AdsMgr -> PlatformAndroid -> JNI -> the Java stand-in host, and
// the host's answers back through AdHandler.
#include "BridgeFixture.h"
#include "Core/Devices/PlatformAndroid.h"
#include "JavaHost.h"

namespace {
using BridgeTest::JavaHost;
using Core::Mgr::AdHandler;
using Core::Mgr::AdsMgr;
using Engine::LogLevel;
using Lines = std::vector<std::string>;

// Sets up the whole chain on one runtime. A request runs through ads and the JNI bridge into
// JavaHost, which records it as "method, tab, argument"; answers come from Java threads and reach
// AdHandler only when the runtime runs frames. Tests therefore have to pump frames before they
// look at an answer.
class AndroidPlatformTest : public BridgeTest::BridgeFixture {
protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    UseGroup(0);
    ads = AdsMgr::Create();
    // Hands in the phone platform directly, since a plain InitSdk() would choose the editor
    // platform in this desktop build. This already sends InitSdk to the host; creating JavaHost
    // afterwards clears that call from the record, so tests start with an empty list.
    ads->InitSdkWith(std::make_unique<Core::Devices::PlatformAndroid>(
        std::make_unique<Engine::JniHostBridge>(*runtime, BridgeTest::HostSettings())));
    host = std::make_unique<JavaHost>();
    AdsMgr::SetToastOpener([this](const std::string& text) { toasts.push_back(text); });
  }
  // The order matters: the sender threads finish first, then the host goes, and only then does the
  // base class destroy the runtime that their answers are addressed to.
  void TearDown() override {
    host->AwaitSenders();
    host.reset();
    BridgeFixture::TearDown();
  }
  // Waits until the Java answer threads are done and their answers have been delivered.
  void DeliverAnswers() {
    // Finished threads only mean that the answers have been handed over. The frames that follow
    // deliver them on the main thread.
    host->AwaitSenders();
    runtime->RunFrames(2);
  }

  // Not owned here: the base TearDown ends it through AdsMgr::Terminate().
  AdsMgr* ads = nullptr;
  std::unique_ptr<JavaHost> host;
  Lines toasts;
};

// Compares the exact list of host calls after each request, so an extra call fails as much as a
// missing one. TakeCalls also empties the record, which keeps the cases apart. A request without
// an argument still has the tab, as in "Shake\t".
TEST_F(AndroidPlatformTest, EachRequestCallsItsHostMethodWithItsArgument) {
  int immediate = 0;
  struct Case {
    const char* name;
    std::function<void()> request;
    const char* line;
  };
  const Case cases[] = {
      {"banner", [&] { ads->DisplayBannerAd({}, [&] { ++immediate; }); }, "ShowBanner\t"},
      {"hide banner", [&] { ads->ConcealBannerAd(); }, "HideBanner\t"},
      {"interstitial", [&] { ads->DisplayInterstitialAd({}, [&] { ++immediate; }); }, "ShowInsert\t"},
      {"reward video", [&] { ads->DisplayRewardVideoAd({}, [](bool, const std::string&) {}); }, "ShowRewardVideo\t"},
      {"analytics", [&] { ads->TrackEvent("win_3_45sec"); }, "TrackEvent\tuserA_win_3_45sec"},
      {"vibration", [&] { ads->Shake(); }, "Shake\t"},
      {"rating", [&] { ads->ShowRateBox(4); }, "ShowRateBox\t4"},
      {"login check", [&] { ads->CheckLogin([](bool) {}); }, "CheckLogin\t"},
      {"login", [&] { ads->Login([](bool) {}); }, "Login\t"},
      {"sdk", [&] { ads->InitSdk({}, nullptr); }, "InitSdk\t"},
  };
  EXPECT_EQ(host->TakeCalls(), Lines{});  // the InitSdk of set-up was taken by the host's reset
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.request();
    EXPECT_EQ(host->TakeCalls(), Lines{c.line});
  }
  EXPECT_EQ(immediate, 2);  // banner and interstitial callbacks run at once
}

// Group B is abType 1 only; 0 and any other value (an old or edited record) are group A, as for
// the hearts, the heart row and the version label.
TEST_F(AndroidPlatformTest, AnalyticsKeysCarryTheGroupPrefixWithEveryOtherValueInGroupA) {
  struct Case {
    int group;
    Lines sent;
  };
  const Case cases[] = {
      {0, {"TrackEvent\tuserA_win_3_45sec"}},
      {1, {"TrackEvent\tuserB_win_3_45sec"}},
      {2, {"TrackEvent\tuserA_win_3_45sec"}},
      {-1, {"TrackEvent\tuserA_win_3_45sec"}},
      {1000, {"TrackEvent\tuserA_win_3_45sec"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // Replaces only the user record; ads and its platform stay the same. The prefix must therefore
    // be worked out from the current record at each TrackEvent, not kept from InitSdkWith.
    UseGroup(c.group);
    ads->TrackEvent("win_3_45sec");
    EXPECT_EQ(host->TakeCalls(), c.sent);
  }
}

// The switch is read on each Shake(), before the host is called, so turning it back on takes
// effect without a new InitSdk.
TEST_F(AndroidPlatformTest, VibrationSwitchedOffSendsNothing) {
  user().SetShake(false);
  ads->Shake();
  EXPECT_EQ(host->TakeCalls(), Lines{});
  user().SetShake(true);
  ads->Shake();
  EXPECT_EQ(host->TakeCalls(), Lines{"Shake\t"});
}

// The first answer uses up the waiting request, so the second finds none and is only logged. That
// keeps one video from paying out twice.
TEST_F(AndroidPlatformTest, ARewardedVideoIsAnsweredOnceOnTheMainThreadEvenWhenTheHostAnswersTwice) {
  host->AnswerOn("ShowRewardVideo", "OnVideoReward", "true", /*times*/ 2);
  std::vector<bool> answers;
  std::thread::id answeredOn;
  const long long askedAt = runtime->frameCount();
  long long answeredAt = 0;
  ads->DisplayRewardVideoAd({}, [&](bool ok, const std::string& error) {
    answers.push_back(ok);
    EXPECT_EQ(error, "");
    answeredOn = std::this_thread::get_id();
    answeredAt = runtime->frameCount();
  });
  EXPECT_TRUE(answers.empty());  // never inside the request
  // Waits for the log line of the second answer rather than for the first callback; stopping at
  // the first would end the test before the duplicate had been handled.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "AdHandler: OnVideoReward with no request waiting; ignored"); }));
  DeliverAnswers();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_GT(answeredAt, askedAt);
  EXPECT_TRUE(toasts.empty());
}

// Only the exact text "true" counts as success, so "TRUE ", with its capitals and trailing space,
// is a failure like "false". A host that throws also ends in one false answer and one toast, plus
// an error line.
TEST_F(AndroidPlatformTest, AFailedOrRefusedVideoAnswersFalseAndShowsTheNoAdToast) {
  struct Case {
    const char* name;
    std::function<void(JavaHost&)> host;
    bool errorLine;
  };
  const Case cases[] = {
      {"host answers false", [](JavaHost& h) { h.AnswerOn("ShowRewardVideo", "OnVideoReward", "false"); }, false},
      {"host answers garbage", [](JavaHost& h) { h.AnswerOn("ShowRewardVideo", "OnVideoReward", "TRUE "); }, false},
      {"host throws", [](JavaHost& h) { h.ThrowOn("ShowRewardVideo"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.host(*host);
    // Toasts and log lines pile up across the cases: without clearing, the second case would see
    // "No Ad" twice.
    toasts.clear();
    log.Clear();
    std::vector<bool> answers;
    ads->DisplayRewardVideoAd({}, [&](bool ok, const std::string&) { answers.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
    // Gives a second answer the chance to arrive before the list is compared with a single false.
    DeliverAnswers();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(toasts, Lines{"No Ad"});
    EXPECT_EQ(log.Contains(LogLevel::Error, "Host call ShowRewardVideo threw java.lang.IllegalStateException: host "
                                            "failure in ShowRewardVideo"),
              c.errorLine);
  }
}

TEST_F(AndroidPlatformTest, LoginCheckAndLoginAreAnsweredByTheHost) {
  host->AnswerOn("CheckLogin", "OnCheck", "false");
  std::vector<std::string> got;
  ads->CheckLogin([&](bool ok) { got.push_back(ok ? "check:true" : "check:false"); });
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
  host->AnswerOn("Login", "OnLogin", "true");
  ads->Login([&](bool ok) { got.push_back(ok ? "login:true" : "login:false"); });
  ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (Lines{"check:false", "login:true"}));
}

TEST_F(AndroidPlatformTest, AnswersNoRequestIsWaitingForAreIgnored) {
  // No request is made in this test, so it asks for the handler itself before messages are
  // addressed to it by name.
  AdHandler::Ensure();
  for (const char* answer : {"OnVideoReward", "OnCheck", "OnLogin"}) host->Send("AdHandler", answer, "true");
  host->Send("AdHandler", "OnSomethingElse", "true");
  host->AwaitSenders();
  // Three known answers with nothing waiting, plus one unknown method, make four lines. The first
  // three are logged as Info and the unknown one as Warning.
  ASSERT_TRUE(PumpUntil([&] { return log.Lines().size() == 4; }));
  for (const char* answer : {"OnVideoReward", "OnCheck", "OnLogin"})
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("AdHandler: ") + answer + " with no request waiting; ignored"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AdHandler: unknown host message OnSomethingElse; ignored"));
}

TEST_F(AndroidPlatformTest, AHostThatCannotTakeTheLoginRequestAnswersNotLoggedIn) {
  host->ThrowOn("CheckLogin");
  host->ThrowOn("Login");
  std::vector<bool> got;
  ads->CheckLogin([&](bool ok) { got.push_back(ok); });
  ads->Login([&](bool ok) { got.push_back(ok); });
  // Checked before any frame runs: when the host call throws, the callback gets false inside the
  // request itself. The two frames after this show that no second answer follows.
  EXPECT_EQ(got, (std::vector<bool>{false, false}));
  runtime->RunFrames(2);
  EXPECT_EQ(got.size(), 2u);
}

}  // namespace
