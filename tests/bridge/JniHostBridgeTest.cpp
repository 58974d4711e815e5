// The JNI bridge against a real JVM and the Java stand-in host: calls with their arguments in
// order, answers from Java threads delivered on the main thread on a later frame, host
// exceptions, missing methods and classes, and the host-class setting.
#include <cstdlib>

#include "BridgeFixture.h"
#include "JavaHost.h"

namespace {
using BridgeTest::HostSettings;
using BridgeTest::JavaHost;
using BridgeTest::Recorder;
using Engine::JniHostBridge;
using Engine::LogLevel;
using Lines = std::vector<std::string>;

// Each test starts with a bridge already connected to the Java test host, plus a JavaHost that
// controls that host from the side. The setup order is fixed: making the bridge brings the JVM up,
// while JavaHost only looks for a JVM that already exists and records a failure when there is
// none.
class JniHostBridgeTest : public BridgeTest::BridgeFixture {
protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    bridge = std::make_unique<JniHostBridge>(*runtime, HostSettings());
    ASSERT_TRUE(bridge->Connected());
    ASSERT_TRUE(bridge->ReceivesAnswers());
    host = std::make_unique<JavaHost>();
  }
  void TearDown() override {
    // Waits for the Java sender threads first, so that none of them delivers a message while the
    // bridge, and then the runtime it refers to, are being destroyed.
    host->AwaitSenders();
    host.reset();
    // Does nothing when a test has already closed the bridge itself, since resetting an empty
    // unique_ptr has no effect.
    bridge.reset();
    BridgeFixture::TearDown();
  }
  std::unique_ptr<JniHostBridge> bridge;
  std::unique_ptr<JavaHost> host;
};

TEST_F(JniHostBridgeTest, EveryCallArrivesInOrderWithItsArgumentIntact) {
  struct Case {
    const char* method;
    // A std::string and not a const char*, because one argument holds a zero byte in its middle.
    // That case also passes its length, 3 + 1 + 6 = 10; without it the text would end at "nul".
    std::string argument;
  };
  const Case cases[] = {
      {"InitSdk", ""},
      {"TrackEvent", "userA_win_3_45sec"},
      {"TrackEvent", "userB_setLanguage_日本語"},
      {"ShowRateBox", "5"},
      {"TrackEvent", "emoji 😀 and é"},                   // beyond U+FFFF, and a 2-byte character
      {"TrackEvent", std::string("nul\0inside", 10)},      // modified UTF-8 would mangle this
      {"Shake", ""},
  };
  Lines expected;
  for (const auto& c : cases) {
    EXPECT_TRUE(bridge->CallStatic(c.method, c.argument)) << c.method;
    // Matches the form TakeCalls returns, so an empty argument still leaves the tab: "InitSdk\t".
    // TakeCalls splits at newlines, so an argument containing one would be read back as two calls.
    expected.push_back(std::string(c.method) + "\t" + c.argument);
  }
  EXPECT_EQ(host->TakeCalls(), expected);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JniHostBridgeTest, AnswersFromJavaThreadsArriveOnTheMainThreadInOrderOnALaterFrame) {
  Recorder* recorder = AddRecorder();
  const long long sentAt = runtime->frameCount();
  host->Send("Recorder", "OnCheck", "true");
  // Each Send uses a new Java thread. Without this wait the two messages would race, and the order
  // checked below would be a matter of chance.
  host->AwaitSenders();
  host->Send("Recorder", "OnLogin", "ログイン😀");
  host->AwaitSenders();
  ASSERT_TRUE(PumpUntil([&] { return recorder->messages.size() == 2; }));
  EXPECT_EQ(recorder->messages[0].method, "OnCheck");
  EXPECT_EQ(recorder->messages[0].argument, "true");
  EXPECT_EQ(recorder->messages[1].method, "OnLogin");
  EXPECT_EQ(recorder->messages[1].argument, "ログイン😀");
  for (const auto& m : recorder->messages) {
    // The recorded thread must be the one running this test, which is also the one that pumps the
    // frames, and not the Java thread that sent the message.
    EXPECT_EQ(m.thread, std::this_thread::get_id());
    EXPECT_GT(m.frame, sentAt);
  }
}

TEST_F(JniHostBridgeTest, AnAnswerSentInsideTheCallWaitsForTheNextFrame) {
  Recorder* recorder = AddRecorder();
  host->AnswerOn("ShowRewardVideo", "OnVideoReward", "true", 1, /*inline*/ true, "Recorder");
  runtime->Tick();
  const long long calledAt = runtime->frameCount();
  ASSERT_TRUE(bridge->CallStatic("ShowRewardVideo", ""));
  // The call has returned and its answer was sent, yet nothing may have arrived: game code must
  // not be re-entered from within its own host call. If calledAt is 1, the message has to show up
  // in frame 2.
  EXPECT_TRUE(recorder->messages.empty());
  runtime->Tick();
  ASSERT_EQ(recorder->messages.size(), 1u);
  EXPECT_EQ(recorder->messages[0].frame, calledAt + 1);
}

TEST_F(JniHostBridgeTest, AThrowingHostMethodIsLoggedAndAnsweredFalse) {
  host->ThrowOn("Shake");
  EXPECT_FALSE(bridge->CallStatic("Shake", ""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Host call Shake threw java.lang.IllegalStateException: host failure in Shake"));
  // JNI forbids most calls while an exception is pending, so this succeeds only if the bridge
  // cleared the one from Shake.
  EXPECT_TRUE(bridge->CallStatic("InitSdk", ""));  // the bridge goes on working
  // The throwing call is in the list too: it reached the host, and false only reports that it did
  // not finish normally.
  EXPECT_EQ(host->TakeCalls(), (Lines{"Shake\t", "InitSdk\t"}));
}

TEST_F(JniHostBridgeTest, AMethodTheHostLacksFailsWithOneLogLine) {
  EXPECT_FALSE(bridge->CallStatic("ShowSplash", "x"));
  EXPECT_FALSE(bridge->CallStatic("ShowSplash", "x"));
  // Compares the whole log, so the second failed call must have added nothing to it.
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                             {LogLevel::Error, "Host call ShowSplash failed: org.unspool.test.UnspoolHost has no static "
                                               "void ShowSplash(String)"}}));
  EXPECT_TRUE(bridge->CallStatic("Login", ""));
}

TEST_F(JniHostBridgeTest, MessagesForAMissingReceiverOrAClosedBridgeAreDropped) {
  host->Send("Nobody", "OnCheck", "true");
  host->AwaitSenders();
  ASSERT_TRUE(PumpUntil([&] { return log.Count(LogLevel::Warning) == 1; }));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Host message OnCheck for \"Nobody\" dropped: no such receiver"));

  Recorder* recorder = AddRecorder();
  // The receiver exists this time, which leaves the closed bridge as the only reason for the drop.
  // The JavaHost goes on working because it holds its own JNIEnv and class reference.
  bridge.reset();
  host->Send("Recorder", "OnLogin", "true");
  host->AwaitSenders();
  runtime->RunFrames(3);
  EXPECT_TRUE(recorder->messages.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Host message OnLogin for \"Recorder\" dropped: the host bridge is closed"));
}

TEST_F(JniHostBridgeTest, TwoBridgesOnDifferentRuntimesEachGetTheirOwnAnswers) {
  // A second bridge on the same class takes over the answers; closing it hands them back.
  Engine::Runtime other;
  Recorder* mine = AddRecorder();
  Recorder* theirs = other.CreateObject("Recorder")->AddComponent<Recorder>();
  {
    JniHostBridge second(other, HostSettings());
    host->Send("Recorder", "OnCheck", "second");
    host->AwaitSenders();
    // Both runtimes run frames after each message, so one delivered to the wrong side would appear
    // in that side's recorder and break the counts of one below.
    other.RunFrames(2);
    runtime->RunFrames(2);
  }
  host->Send("Recorder", "OnCheck", "first");
  host->AwaitSenders();
  other.RunFrames(2);
  runtime->RunFrames(2);
  ASSERT_EQ(theirs->messages.size(), 1u);
  EXPECT_EQ(theirs->messages[0].argument, "second");
  ASSERT_EQ(mine->messages.size(), 1u);
  EXPECT_EQ(mine->messages[0].argument, "first");
}

// ---- the host-class setting

TEST(HostBridgeSettingsTest, TheHostClassAndClassPathComeFromTheEnvironmentWithADefault) {
  struct Case {
    const char* hostClass;  // none: unset
    const char* classPath;
    std::string expectClass, expectPath;
  };
  // A variable set to the empty string counts as unset: the first two cases give the same default
  // class and an empty class path.
  const Case cases[] = {
      {nullptr, nullptr, "org.unspool.host.AdsMgr", ""},
      {"", "", "org.unspool.host.AdsMgr", ""},
      {"com.example.Bridge", "/opt/host.jar", "com.example.Bridge", "/opt/host.jar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostClass ? c.hostClass : "(unset)");
    if (c.hostClass) setenv("UNSPOOL_HOST_CLASS", c.hostClass, 1);
    else unsetenv("UNSPOOL_HOST_CLASS");
    if (c.classPath) setenv("UNSPOOL_HOST_CLASSPATH", c.classPath, 1);
    else unsetenv("UNSPOOL_HOST_CLASSPATH");
    auto settings = Engine::HostBridgeSettings::FromEnvironment();
    EXPECT_EQ(settings.hostClass, c.expectClass);
    EXPECT_EQ(settings.classPath, c.expectPath);
  }
  // The environment belongs to the whole process, so values left here would reach later tests that
  // read it.
  unsetenv("UNSPOOL_HOST_CLASS");
  unsetenv("UNSPOOL_HOST_CLASSPATH");
}

// Opens no bridge in its setup, unlike JniHostBridgeTest, because the tests here choose the host
// class themselves.
class HostClassSettingTest : public BridgeTest::BridgeFixture {};

TEST_F(HostClassSettingTest, TheBridgeOpensTheNamedClass) {
  struct Case {
    const char* hostClass;
    bool connected, answers;
    std::vector<Engine::LogLine> lines;
  };
  // Dotted and slashed class names both work. Connected and able to answer are separate states: a
  // class without the native method still takes calls. The missing class logs twice, an error on
  // opening and a warning at the first dropped call.
  const Case cases[] = {
      {"org.unspool.test.UnspoolHost", true, true, {}},
      {"org/unspool/test/UnspoolHost", true, true, {}},
      {"org.unspool.test.NoAnswersHost", true, false,
       {{LogLevel::Warning, "Host bridge: org.unspool.test.NoAnswersHost declares no native sendMessage(String, String, "
                            "String); answers from the host cannot arrive"}}},
      {"org.nowhere.Host", false, false,
       {{LogLevel::Error, "Host bridge: host class org.nowhere.Host not found (java.lang.NoClassDefFoundError: "
                          "org/nowhere/Host); host calls are dropped"},
        {LogLevel::Warning, "Host call InitSdk dropped: no host class org.nowhere.Host"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostClass);
    // The log is shared by all cases, and each one compares it whole, so lines from the case
    // before must go.
    log.Clear();
    JniHostBridge bridge(*runtime, HostSettings(c.hostClass));
    EXPECT_EQ(bridge.Connected(), c.connected);
    EXPECT_EQ(bridge.ReceivesAnswers(), c.answers);
    EXPECT_EQ(bridge.CallStatic("InitSdk", ""), c.connected);
    bridge.CallStatic("InitSdk", "");  // a second failure is not logged again
    EXPECT_EQ(log.Lines(), c.lines);
  }
}

TEST_F(HostClassSettingTest, ABridgeWithoutSettingsOpensTheClassNamedInTheEnvironment) {
  setenv("UNSPOOL_HOST_CLASS", "org.unspool.test.UnspoolHost", 1);
  setenv("UNSPOOL_HOST_CLASSPATH", UNSPOOL_BRIDGE_CLASSES, 1);
  JniHostBridge bridge(*runtime);
  // Cleared before the checks, so the class name must come from what the bridge read while it was
  // being constructed.
  unsetenv("UNSPOOL_HOST_CLASS");
  unsetenv("UNSPOOL_HOST_CLASSPATH");
  EXPECT_EQ(bridge.HostClass(), "org.unspool.test.UnspoolHost");
  EXPECT_TRUE(bridge.Connected());
}

}  // namespace
