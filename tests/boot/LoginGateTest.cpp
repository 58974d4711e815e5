// The login gate: the button when the platform reports no login, failed and unanswered logins,
// an unanswered login check, and answers that come after the boot scene has gone.
#include "ArrowCore/DesktopPlay.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/ui/RectTransform.h"
#include "boot/BootFixture.h"

namespace BootTest {
namespace {

using Engine::LogLevel;

// Counts how often loading began: every run logs one line with this prefix, and each match adds 1
// to n. So 0 means nothing was loaded, 1 means a single run, and 2 would mean that two answers
// each started a load.
size_t StepLines(const Engine::LogCapture& log) {
  size_t n = 0;
  for (const auto& line : log.Lines()) n += line.text.starts_with("Boot: step 1 of 4");
  return n;
}

// checkAnswer and loginAnswer are optional: a value is given as the platform's answer, while an
// empty one leaves the request unanswered with its callback kept in heldCheck or heldLogin. Here
// both are false, so the gate has to stop at the button.
TEST_F(BootFixture, NoLoginShowsOnlyTheButtonUntilALoginSucceeds) {
  platform->checkAnswer = false;
  platform->loginAnswer = false;
  Engine::LogCapture log;
  Boot();
  Frames(1);
  EXPECT_EQ(load->stage(), Load::Stage::LoginButton);
  EXPECT_TRUE(Shown(load->btnLogin->sceneObject()));
  EXPECT_FALSE(Shown(load->loadNode));
  EXPECT_EQ(Text(load->loginLabel), "登录");

  load->btnLogin->Click();
  // Far longer than the login time-out, so a retry made without a click would show up as a second
  // Login call.
  Seconds(30);
  EXPECT_EQ(platform->Count("Login"), 1u);
  EXPECT_EQ(load->stage(), Load::Stage::LoginButton) << "a failed login leaves the button for another try";
  EXPECT_TRUE(Shown(load->btnLogin->sceneObject()));
  EXPECT_EQ(StepLines(log), 0u) << "nothing loads before a login";
  EXPECT_EQ(load->currentPercentage, 0);

  platform->loginAnswer = true;
  load->btnLogin->Click();
  // Count adds up over the whole test, so 2 is the failed login plus this one. No frame runs after
  // the click: the answer and the change to Loading both happen inside Click().
  EXPECT_EQ(platform->Count("Login"), 2u);
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  EXPECT_FALSE(Shown(load->btnLogin->sceneObject()));
  EXPECT_TRUE(Shown(load->loadNode));
  ASSERT_TRUE(Until([&] { return InMain(); }));
  EXPECT_EQ(StepLines(log), 1u);
}

// Esc on the login gate, with the desktop keys in the scene: the button stays and a mouse click on
// it still goes on.
TEST_F(BootFixture, EscOnTheLoginGateLeavesTheButtonToClick) {
  platform->checkAnswer = false;
  Engine::ScriptedInputSource input;
  runtime->SetInputSource(&input);
  runtime->CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
  Boot();
  Frames(1);
  ASSERT_EQ(load->stage(), Load::Stage::LoginButton);
  // Scripted input is keyed by absolute frame number, so it has to name frames that have not run
  // yet. At frame 1, Esc goes down in frame 2 and up in frame 3.
  long long f = runtime->frameCount() + 1;
  input.KeyDown(f, Engine::KeyCode::Escape);
  input.KeyUp(f + 1, Engine::KeyCode::Escape);
  Seconds(1);
  ASSERT_TRUE(Shown(load->btnLogin->sceneObject()));
  // The click goes through the input source at the centre of the button's screen rectangle, not
  // through Click(), so anything Esc had put over the button or switched off would make the wait
  // for the main scene fail.
  Engine::Rect r = load->btnLogin->GetComponent<Engine::RectTransform>()->ScreenRect();
  input.Click(runtime->frameCount() + 1, {r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_TRUE(Until([&] { return InMain(); }));
  // The runtime belongs to the fixture and outlives this local input source, so its pointer is
  // taken back before the source goes out of scope.
  runtime->SetInputSource(nullptr);
}

TEST_F(BootFixture, UnansweredLoginCheckShowsTheButtonAfterTheTimeOut) {
  platform->checkAnswer.reset();
  Engine::LogCapture log;
  Boot();
  // The two waits stand on either side of the limit: with 10 s, the stage is checked at about 9.9
  // s and again at about 10.1 s, which leaves a tenth of a second for frame rounding.
  Seconds(load->loginTimeoutSeconds - 0.1);
  EXPECT_EQ(load->stage(), Load::Stage::CheckingLogin);
  EXPECT_FALSE(Shown(load->btnLogin->sceneObject()));
  Seconds(0.2);
  EXPECT_EQ(load->stage(), Load::Stage::LoginButton);
  EXPECT_TRUE(Shown(load->btnLogin->sceneObject()));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Boot: no answer to the login check within 10 s; showing the login button"));

  load->btnLogin->Click();
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  // The check's answer turns up after all: loading runs once, not twice.
  ASSERT_TRUE(platform->heldCheck);
  platform->heldCheck(true);
  ASSERT_TRUE(Until([&] { return InMain(); }));
  EXPECT_EQ(StepLines(log), 1u);
}

TEST_F(BootFixture, LateLoginCheckAnswerStartsLoadingFromTheButton) {
  platform->checkAnswer.reset();
  Engine::LogCapture quiet;
  Boot();
  Seconds(load->loginTimeoutSeconds + 0.5);
  ASSERT_EQ(load->stage(), Load::Stage::LoginButton);
  // The time-out only brings up the button; it does not cancel the check. A late "logged in" is
  // still taken, and it moves the stage within this call, without any Login request.
  platform->heldCheck(true);  // logged in after all
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  EXPECT_FALSE(Shown(load->btnLogin->sceneObject()));
  EXPECT_EQ(platform->Count("Login"), 0u);
}

TEST_F(BootFixture, UnansweredLoginLetsTheButtonBePressedAgain) {
  platform->checkAnswer = false;
  platform->loginAnswer.reset();
  Engine::LogCapture log;
  Boot();
  Frames(1);
  load->btnLogin->Click();
  load->btnLogin->Click();  // pressed again while the first login waits: no second request
  EXPECT_EQ(platform->Count("Login"), 1u);
  EXPECT_EQ(load->stage(), Load::Stage::LoggingIn);
  // Only the time-out ends LoggingIn here. Until then clicks are swallowed, and afterwards a click
  // sends a new request, which is why the count below goes from 1 to 2.
  Seconds(load->loginTimeoutSeconds + 0.1);
  EXPECT_EQ(load->stage(), Load::Stage::LoginButton);
  EXPECT_TRUE(Shown(load->btnLogin->sceneObject()));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Boot: no answer to the login within 10 s; the login button can be pressed again"));

  load->btnLogin->Click();
  EXPECT_EQ(platform->Count("Login"), 2u);
  platform->heldLogin(true);
  EXPECT_EQ(load->stage(), Load::Stage::Loading);
  ASSERT_TRUE(Until([&] { return InMain(); }));
}

// Each case holds back one answer, replaces the boot scene and then gives the answer. The callback
// must notice that its Load is gone, leave the new scene alone and write one Info line.
TEST_F(BootFixture, AnswersAfterTheBootSceneIsGoneDoNothing) {
  struct Case {
    const char* name;
    bool checkHeld;  // else the login is held
    bool answer;
  };
  for (const Case& c : {Case{"login check, logged in", true, true}, Case{"login check, not logged in", true, false},
                        Case{"login, granted", false, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    platform->checkAnswer.reset();
    if (!c.checkHeld) {
      // To hold the login, the check must first answer false; otherwise the button would not
      // appear and the click below would send no request.
      platform->checkAnswer = false;
      platform->loginAnswer.reset();
    }
    runtime->RegisterScene("Elsewhere", [](Engine::Runtime&) {});
    Engine::LogCapture log;
    Boot();
    Frames(1);
    if (!c.checkHeld) load->btnLogin->Click();
    runtime->LoadScene("Elsewhere");
    Frames(1);
    // Without this the test could pass for the wrong reason, by answering a Load that is still
    // there.
    ASSERT_EQ(runtime->FindComponentOfType<Load>(), nullptr);

    Core::Base::LoginResult& held = c.checkHeld ? platform->heldCheck : platform->heldLogin;
    ASSERT_TRUE(held);
    held(c.answer);
    // Time for a wrongly restarted load to log its first step or to reach the main scene.
    Seconds(5);
    EXPECT_EQ(StepLines(log), 0u) << "no loading restarted";
    EXPECT_FALSE(InMain());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.checkHeld
                                                 ? "Boot: the login check was answered after the boot scene had gone; ignored"
                                                 : "Boot: the login was answered after the boot scene had gone; ignored"));
  }
}

}  // namespace
}  // namespace BootTest
