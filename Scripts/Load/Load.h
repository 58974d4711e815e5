#pragma once
// The boot scene's controller. When it wakes it chooses the interface language, creates the
// long-lived services, keeps the interface root across scenes and opens the platform; when it
// starts it lines up the four preparation steps and asks the platform whether the player is
// logged in. Once logged in (at once, or after the login button), the loading percentage runs
// for 2.5 s while the steps run one after the other:
//   1. the language data (DataMgr::preload),
//   2. the saved records (UserCacheMgr::InitSaveLocalData),
//   3. the game screen's template (UIMgr::Preload),
//   4. hearts by A/B group, then the file of the saved level (LevelMgr::PreLoadLevels),
// and when the level file is there the two bars fill (1.5 s, then 0.5 s) and the scene changes
// to "Main".
//
// Nothing waits for ever:
//  - an answer from the platform holds only a weak reference to this controller, so one that
//    comes after the boot scene has gone does nothing;
//  - a login check or a login that gets no answer within loginTimeoutSeconds leaves the login
//    button to press (again);
//  - a step that reports a failure, or does not complete within stepTimeoutSeconds, shows a
//    message with a retry button (and an error line in the log); the retry runs that step again
//    and the boot carries on from there. A step is only ever completed once.
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Utils/QueueUtils.h"
#include "Engine/anim/Tween.h"
#include "Engine/core/Component.h"
#include "Engine/core/Routine.h"

namespace Core::Base {
class IButton;
}
namespace Engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace Engine
struct BootScreen;

class Load : public Engine::Component {
public:
  // ---- set by the scene builder before the object is switched on
  Engine::SceneObject* uiRoot = nullptr;
  Engine::Image* fillImage = nullptr;
  Engine::Image* fillImage2 = nullptr;
  Engine::TextLabel* loadingText = nullptr;   // the percentage
  Engine::TextLabel* loadingText2 = nullptr;  // the localized loading caption
  Core::Base::IButton* btnLogin = nullptr;
  Engine::TextLabel* loginLabel = nullptr;
  Engine::SceneObject* loadNode = nullptr;
  // The failure message and its retry button.
  Engine::SceneObject* failNode = nullptr;
  Engine::TextLabel* failMessage = nullptr;
  Core::Base::IButton* btnRetry = nullptr;
  Engine::TextLabel* retryLabel = nullptr;
  // Takes every element from a built boot screen.
  void Bind(const BootScreen& screen);

  // ---- state
  int32_t currentPercentage = 0;
  std::unique_ptr<Core::Utils::QueueUtils> queueUtils;

  // ---- settings (game seconds, but for the step time-out: real seconds, the player's wait)
  double percentageSeconds = 2.5;
  double fillSeconds = 1.5;
  double fill2Seconds = 0.5;
  double loginTimeoutSeconds = 10;
  double stepTimeoutSeconds = 20;
  std::string nextScene = "Main";

  enum class Stage {
    Created,
    CheckingLogin,  // waiting for the login check
    LoginButton,    // the login button is shown
    LoggingIn,      // waiting for the login answer
    Loading,        // percentage and steps running
    LoadFailed,     // a step failed: message and retry shown
    Filling,        // steps done, bars filling
    Leaving,        // scene change requested
  };
  Stage stage() const { return _stage; }
  static const char* StageName(Stage stage);
  // The step the queue is at (1 to 4), 0 before the first and after the last.
  int CurrentStep() const { return _currentStep; }

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "Load"; }

  // Shows the loading group and runs the percentage and the queue; once only.
  void StartLoad();

private:
  struct StepRun;
  using Completion = Core::Utils::QueueUtils::Completion;

  void CheckLogin();
  void OnLoginChecked(bool isLogin);
  void ShowLoginButton();
  void PressLogin();
  void OnLoginAnswered(bool ok);
  Engine::Routine LoginWatch(int request, Stage waitingIn);

  void EnqueueSteps();
  // Step bodies: each calls ok() once done or fail(reason) when it cannot be done.
  void LanguageStep(std::function<void()> ok, std::function<void(std::string)> fail);
  void LevelStep(std::function<void()> ok, std::function<void(std::string)> fail);
  void OnLevelReady();
  // Runs `run`'s body (again), watched by the step time-out.
  void Attempt(const std::shared_ptr<StepRun>& run);
  void StepSucceeded(const std::shared_ptr<StepRun>& run, int attempt);
  void StepFailed(const std::shared_ptr<StepRun>& run, int attempt, const std::string& reason);
  Engine::Routine StepWatch(std::shared_ptr<StepRun> run, int attempt);
  void Retry();

  void SetPercentage(int value);

  Stage _stage = Stage::Created;
  bool _loadStarted = false;
  int _loginRequest = 0;
  int _currentStep = 0;
  std::shared_ptr<StepRun> _failedStep;
  Engine::Tween _percentTween;
};
