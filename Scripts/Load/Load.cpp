/*
 * Drives the boot from the login check to the change of scene, with _stage recording where it
 * stands. Awake creates the services and binds the buttons, then Start queues the four steps and
 * asks about the login. A positive answer leads to StartLoad, which starts the percentage and the
 * queue. Each step passes through Attempt, whose body ends in StepSucceeded or StepFailed; a
 * success releases the queue, a failure waits for Retry. The last step leads to OnLevelReady,
 * which fills the bars and leaves. Timers are not cancelled: each compares its request or attempt
 * number with the current one and ends quietly when it is out of date.
 */
#include "Load/Load.h"

#include <cstdio>

#include "Core/Base/IButton.h"
#include "Core/Mgr/Adhandler.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/IScheduler.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/anim/TweenManager.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/TextLabel.h"
#include "Engine/ui/UiTweens.h"
#include "Core/Mgr/DataMgr.h"
#include "ArrowCore/LevelMgr.h"
#include "Load/BootScreen.h"
#include "Load/LoadAnimation.h"

using Core::Utils::LocalizationUtils;

namespace {

// %g drops trailing zeros, so 10 gives "10" and 2.5 gives "2.5" in the log lines.
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// A null object is skipped here and in SetText, so a screen element that was not bound does not
// stop the boot.
void Show(Engine::SceneObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetText(Engine::TextLabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// One preparation step: its name for messages, its body, the queue's completion, and which
// attempt is the current one (a retry starts a new attempt; answers to older ones are ignored).
struct Load::StepRun {
  int number = 0;
  std::string name;
  std::function<void(std::function<void()>, std::function<void(std::string)>)> body;
  Completion done;
  int attempt = 0;
  // Set by the first attempt that succeeds and not cleared afterwards, so that the queue's
  // completion runs once however many attempts answer.
  bool completed = false;
};

const char* Load::StageName(Stage stage) {
  switch (stage) {
    case Stage::Created: return "created";
    case Stage::CheckingLogin: return "checking login";
    case Stage::LoginButton: return "login button";
    case Stage::LoggingIn: return "logging in";
    case Stage::Loading: return "loading";
    case Stage::LoadFailed: return "load failed";
    case Stage::Filling: return "filling";
    case Stage::Leaving: return "leaving";
  }
  return "?";
}

// Must run before Awake, which writes the texts and binds the clicks through these pointers. The
// elements belong to the scene; this controller just refers to them.
void Load::Bind(const BootScreen& screen) {
  fillImage = screen.fill;
  fillImage2 = screen.fill2;
  loadingText = screen.percent;
  loadingText2 = screen.caption;
  btnLogin = screen.btnLogin;
  loginLabel = screen.loginLabel;
  loadNode = screen.loadNode;
  failNode = screen.failNode;
  failMessage = screen.failMessage;
  btnRetry = screen.btnRetry;
  retryLabel = screen.retryLabel;
}

// ------------------------------------------------------------------ creation

void Load::Awake() {
  // The language is read from the saved-data store, which the program opens before any scene.
  if (!Engine::KeyValueStore::HasCurrent())
    Engine::Log::Warning("Boot: the saved-data store is not open; the saved language cannot be read");
  // Has to come before the texts below are fetched, as they depend on the chosen language.
  LocalizationUtils::Init();

  Core::Utils::IScheduler::Create();
  Core::Mgr::EventMgr::Create();
  Game::Mgr::DataMgr::Create();
  Core::Utils::UserCacheMgr::Create();
  Core::Mgr::AdsMgr::Create();
  Core::Mgr::FetchableLoader::Create();
  Game::Mgr::LevelMgr::Create();

  if (uiRoot) runtime().DontDestroyOnLoad(uiRoot);
  // The host answers through the handler; it must be there before the login check is asked.
  Core::Mgr::AdHandler::Ensure();
  // Instance() is used without a null check here and in the login calls; that relies on the
  // Create() above.
  Core::Mgr::AdsMgr::Instance()->InitSdk();

  const std::string loading = LocalizationUtils::GetLoadingText();
  SetText(loadingText2, loading);
  if (loadingText2)
    if (auto* animation = loadingText2->GetComponent<LoadAnimation>())
      animation->baseText = LoadAnimation::WithoutTrailingDots(loading);
  SetText(loginLabel, LocalizationUtils::GetLoginText());
  SetText(retryLabel, LocalizationUtils::GetRetryText());

  // The interface root, with the buttons in it, outlives this scene, so the click handlers hold a
  // weak reference and do nothing once the controller is gone.
  Engine::Ref<Load> self = RefAs<Load>();
  if (btnLogin) btnLogin->OnClick.Add([self](Engine::SceneObject*) {
    if (Load* me = self.Get()) me->PressLogin();
  });
  if (btnRetry) btnRetry->OnClick.Add([self](Engine::SceneObject*) {
    if (Load* me = self.Get()) me->Retry();
  });
}

void Load::Start() {
  runtime().targetFrameRate = 60;
  // The queue must be filled before the login is checked: an answer given inside that call would
  // start the load at once, with nothing queued to run.
  EnqueueSteps();
  CheckLogin();
}

// ------------------------------------------------------------------ login gate

void Load::CheckLogin() {
  _stage = Stage::CheckingLogin;
  // Stage, request number and watch are all set up before the question is asked, so an answer that
  // comes back within the call finds them in place.
  const int request = ++_loginRequest;
  Engine::Ref<Load> self = RefAs<Load>();
  StartRoutine(LoginWatch(request, Stage::CheckingLogin));
  Core::Mgr::AdsMgr::Instance()->CheckLogin([self](bool isLogin) {
    if (Load* me = self.Get()) me->OnLoginChecked(isLogin);
    else Engine::Log::Info("Boot: the login check was answered after the boot scene had gone; ignored");
  });
}

// A yes counts at whatever stage it arrives before loading. With a time-out of 10 s, a yes after
// 12 s still starts the load from the login button. A no matters just while the check is awaited;
// later it would disturb a login already under way.
void Load::OnLoginChecked(bool isLogin) {
  if (_loadStarted) return;
  if (isLogin) {
    StartLoad();
  } else if (_stage == Stage::CheckingLogin) {
    ShowLoginButton();
  }
}

void Load::ShowLoginButton() {
  _stage = Stage::LoginButton;
  Show(loadNode, false);
  Show(failNode, false);
  Show(btnLogin ? btnLogin->sceneObject() : nullptr, true);
}

void Load::PressLogin() {
  // One login at a time; a press while one is waiting does nothing.
  if (_stage != Stage::LoginButton) return;
  _stage = Stage::LoggingIn;
  // A new number retires the watches before it. The check is request 1 and the first press 2; if
  // that login fails after 3 s and the player presses again, the watch of request 2 wakes, sees 3
  // and ends.
  const int request = ++_loginRequest;
  Engine::Ref<Load> self = RefAs<Load>();
  StartRoutine(LoginWatch(request, Stage::LoggingIn));
  Core::Mgr::AdsMgr::Instance()->Login([self](bool ok) {
    if (Load* me = self.Get()) me->OnLoginAnswered(ok);
    else Engine::Log::Info("Boot: the login was answered after the boot scene had gone; ignored");
  });
}

// A late success still starts the load, even after the watch has given the button back.
void Load::OnLoginAnswered(bool ok) {
  if (_loadStarted) return;
  if (ok) {
    StartLoad();
    return;
  }
  // A failed login leaves the button for another try.
  Engine::Log::Info("Boot: login failed; the login button stays");
  if (_stage == Stage::LoggingIn) _stage = Stage::LoginButton;
}

Engine::Routine Load::LoginWatch(int request, Stage waitingIn) {
  co_await Engine::WaitSeconds(loginTimeoutSeconds);
  // Any of the three means the wait is over: loading has begun, a newer request has replaced this
  // one, or the answer has already moved the stage on.
  if (_loadStarted || request != _loginRequest || _stage != waitingIn) co_return;
  if (waitingIn == Stage::CheckingLogin) {
    Engine::Log::Warning("Boot: no answer to the login check within " + Seconds(loginTimeoutSeconds) +
                         " s; showing the login button");
    ShowLoginButton();
  } else {
    Engine::Log::Warning("Boot: no answer to the login within " + Seconds(loginTimeoutSeconds) +
                         " s; the login button can be pressed again");
    _stage = Stage::LoginButton;
  }
}

// ------------------------------------------------------------------ loading

void Load::StartLoad() {
  // The login check and the login can both answer yes; the second one must not start another tween
  // or run the queue again.
  if (_loadStarted) return;
  _loadStarted = true;
  _stage = Stage::Loading;

  Engine::Ref<Load> self = RefAs<Load>();
  // The percentage measures time, not the steps: it runs evenly from 0 to 100 over
  // percentageSeconds, so it reads about 50 after 1.25 s whatever has loaded. Reaching 100
  // triggers nothing but a log line.
  _percentTween = Engine::TweenManager::Of(runtime())
                      .To<int>([self] { return self ? self->currentPercentage : 100; },
                               [self](int value) {
                                 if (Load* me = self.Get()) me->SetPercentage(value);
                               },
                               100, percentageSeconds)
                      .SetEase(Engine::Ease::Linear)
                      .SetTarget(this)
                      .OnComplete([] { Engine::Log::Info("Percentage animation completed!"); });

  Show(btnLogin ? btnLogin->sceneObject() : nullptr, false);
  Show(loadNode, true);
  if (queueUtils) queueUtils->asynRun(true);
}

void Load::SetPercentage(int value) {
  // The tween's getter reads this field back, so it has to be kept along with the text.
  currentPercentage = value;
  SetText(loadingText, std::to_string(value) + "%");
}

void Load::EnqueueSteps() {
  queueUtils = std::make_unique<Core::Utils::QueueUtils>("Loading");
  Engine::Ref<Load> self = RefAs<Load>();
  // Wraps a body in a shared StepRun. The queue's completion is stored in it, so a retry can run
  // the same body again and still complete the same queue entry.
  auto add = [this, self](int number, std::string name,
                          std::function<void(std::function<void()>, std::function<void(std::string)>)> body) {
    auto run = std::make_shared<StepRun>();
    run->number = number;
    run->name = std::move(name);
    run->body = std::move(body);
    queueUtils->Eenqueue([self, run](Completion done) {
      Load* me = self.Get();
      if (!me) return;
      run->done = std::move(done);
      me->Attempt(run);
    });
  };
  // The bare this in steps 1 and 4 holds because bodies are run by Attempt, which is called on a
  // live controller.
  add(1, "the language data", [this](auto ok, auto fail) { LanguageStep(std::move(ok), std::move(fail)); });
  add(2, "the saved records", [](auto ok, auto) {
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    ok();
  });
  add(3, "the game screen", [](auto ok, auto fail) {
    auto* ui = Core::Mgr::UIMgr::Instance();
    if (!ui) {
      fail("the view manager is not running");
      return;
    }
    ui->Preload(UIID::PanelGame, std::move(ok), std::move(fail));
  });
  add(4, "the level", [this](auto ok, auto fail) { LevelStep(std::move(ok), std::move(fail)); });
}

void Load::LanguageStep(std::function<void()> ok, std::function<void(std::string)> fail) {
  auto* data = Game::Mgr::DataMgr::Instance();
  if (!data) {
    fail("the language data manager is not running");
    return;
  }
  data->preload(std::move(ok), std::move(fail));
}

// Relies on step 2 having loaded the saved records, from which it takes both the group and the
// level.
void Load::LevelStep(std::function<void()> ok, std::function<void(std::string)> fail) {
  auto* user = Core::Utils::UserCacheMgr::Create()->GetUserData();
  // The group decides the hearts of every level (the main scene's board is built with them).
  Engine::Log::Info(user->GetAbType() == 1 ? "userB" : "userA");
  auto* levels = Game::Mgr::LevelMgr::Instance();
  if (!levels) {
    fail("the level store is not running");
    return;
  }
  // Whatever the saved level holds, the boot goes on to the game screen: past the last level
  // there is nothing to load or build (the game screen says every level is cleared), and a level
  // file that cannot be loaded is offered again there, with a way home, instead of a boot retry
  // that would fail the same way every time.
  const int level = Game::Mgr::LevelMgr::NormalizeLevel(user->GetLevel());
  if (levels->IsPastLastLevel(level)) {
    Engine::Log::Info("Boot: the saved level " + std::to_string(user->GetLevel()) +
                      " is past the last level; nothing to preload");
    ok();
    return;
  }
  // ok is copied and not moved, because the success path and the failure path both need it.
  levels->PreLoadLevels(level, 1, ok, [ok](int failed, const std::string& reason) {
    Engine::Log::Warning("Boot: level " + std::to_string(failed) + " could not be preloaded (" + reason +
                         "); the game screen offers a retry");
    ok();
  });
}

void Load::Attempt(const std::shared_ptr<StepRun>& run) {
  // Raising the number first makes failures and time-outs of earlier attempts out of date; a
  // success from one of them is still accepted.
  const int attempt = ++run->attempt;
  _currentStep = run->number;
  if (attempt == 1) Engine::Log::Info("Boot: step " + std::to_string(run->number) + " of 4: " + run->name);
  Engine::Ref<Load> self = RefAs<Load>();
  // The watch starts before the body, which may finish within its own call; the watch then finds
  // the step completed and ends.
  StartRoutine(StepWatch(run, attempt));
  run->body(
      [self, run, attempt] {
        if (Load* me = self.Get()) me->StepSucceeded(run, attempt);
      },
      [self, run, attempt](std::string reason) {
        if (Load* me = self.Get()) me->StepFailed(run, attempt, reason);
      });
}

// Say attempt 1 times out, the player retries, and attempt 1 then answers. The step completes with
// that answer, and the one from attempt 2 is dropped by the completed check.
void Load::StepSucceeded(const std::shared_ptr<StepRun>& run, int attempt) {
  if (run->completed) return;
  // An older attempt that finishes late still brings what the step needed.
  run->completed = true;
  if (attempt != run->attempt)
    Engine::Log::Info("Boot: " + run->name + " arrived late; carrying on");
  // The answer came while the failure message was up, so the message is taken down without waiting
  // for a press.
  if (_failedStep == run) {
    _failedStep = nullptr;
    Show(failNode, false);
    Show(loadNode, true);
    _stage = Stage::Loading;
  }
  // Cleared before done is called: if the queue starts the next step inside that call, Attempt
  // sets the new number, and clearing afterwards would wipe it.
  _currentStep = 0;
  if (run->number == 4) {
    // Hearts-and-level step: done first, then the bars.
    Completion done = run->done;
    if (done) done();
    OnLevelReady();
    return;
  }
  Completion done = run->done;
  if (done) done();
}

void Load::StepFailed(const std::shared_ptr<StepRun>& run, int attempt, const std::string& reason) {
  // The last test covers one attempt failing twice: if the watch has shown the message after 20 s
  // and the body reports its own failure at 25 s, the second report changes nothing.
  if (run->completed || attempt != run->attempt || _failedStep == run) return;
  Engine::Log::Error("Boot: " + run->name + " could not be loaded (" + reason + "); waiting for a retry");
  _failedStep = run;
  _stage = Stage::LoadFailed;
  SetText(failMessage, LocalizationUtils::GetLoadFailedText());
  SetText(retryLabel, LocalizationUtils::GetRetryText());
  Show(loadNode, false);
  Show(failNode, true);
}

// The run is taken by value so that the coroutine holds its own share of it across the wait; a
// reference could dangle by the time it resumes.
Engine::Routine Load::StepWatch(std::shared_ptr<StepRun> run, int attempt) {
  co_await Engine::WaitRealSeconds(stepTimeoutSeconds);
  if (run->completed || attempt != run->attempt) co_return;
  StepFailed(run, attempt, "no answer within " + Seconds(stepTimeoutSeconds) + " s");
}

void Load::Retry() {
  if (!_failedStep || _stage != Stage::LoadFailed) return;
  // The failed step must be cleared before Attempt runs. StepFailed ignores a run that is still
  // marked as failed, so a body failing at once would otherwise leave the loading group up with no
  // retry button. It also makes a second press do nothing.
  std::shared_ptr<StepRun> run = std::move(_failedStep);
  _failedStep = nullptr;
  Engine::Log::Info("Boot: retrying " + run->name);
  Show(failNode, false);
  Show(loadNode, true);
  _stage = Stage::Loading;
  Attempt(run);
}

// Chains the two fills and the scene change through completion callbacks, 1.5 s and then 0.5 s. A
// missing image skips its wait. The percentage is not waited for: if the steps take 0.1 s, the
// change is requested at about 2.1 s, with the percentage near 84.
void Load::OnLevelReady() {
  _stage = Stage::Filling;
  Engine::Ref<Load> self = RefAs<Load>();
  auto leave = [self] {
    Load* me = self.Get();
    if (!me) return;
    me->_stage = Stage::Leaving;
    me->runtime().LoadScene(me->nextScene);
  };
  auto second = [self, leave] {
    Load* me = self.Get();
    if (!me) return;
    if (me->fillImage2) Engine::FillAmountTo(me->fillImage2, 1, me->fill2Seconds).OnComplete(leave);
    else leave();
  };
  if (fillImage) Engine::FillAmountTo(fillImage, 1, fillSeconds).OnComplete(second);
  else second();
}
