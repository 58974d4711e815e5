/*
 * Pairs each host answer with the callback that waits for it. OnHostMessage picks the answer
 * method by name, and Take empties the matching slot before the callback runs. One handler is
 * registered at a time: Ensure returns it or makes an object for it, Awake registers it and
 * OnDestroy clears it.
 */
#include "Core/Mgr/Adhandler.h"

#include <utility>

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Core::Mgr {

namespace {
// Takes the waiting callback out of its slot, or logs that none waits.
template <class F>
F Take(F& slot, const char* answer) {
  // Emptying the slot first lets the callback start a new request of the same kind without its new
  // callback being wiped.
  F waiting = std::exchange(slot, nullptr);
  if (!waiting) Engine::Log::Info(std::string("AdHandler: ") + answer + " with no request waiting; ignored");
  return waiting;
}
}  // namespace

AdHandler* AdHandler::Ensure() {
  if (AdHandler* existing = Instance()) return existing;
  auto& runtime = Engine::Runtime::Current();
  Engine::SceneObject* object = runtime.CreateObject(ObjectName);
  runtime.DontDestroyOnLoad(object);
  return object->AddComponent<AdHandler>();
}

void AdHandler::Awake() {
  if (!Instance()) _instance = RefAs<AdHandler>();
}

void AdHandler::OnDestroy() {
  // A second handler never took the registration, so its destruction leaves the first one in
  // place.
  if (Instance() == this) _instance = nullptr;
}

void AdHandler::OnVideoReward(const std::string& code) {
  if (auto waiting = Take(callback, "OnVideoReward")) waiting(code == "true", "");
}

void AdHandler::OnCheck(const std::string& code) {
  if (auto waiting = Take(CheckLoginCallback, "OnCheck")) waiting(code == "true");
}

void AdHandler::OnLogin(const std::string& code) {
  if (auto waiting = Take(LoginCallback, "OnLogin")) waiting(code == "true");
}

void AdHandler::OnHostMessage(const std::string& method, const std::string& argument) {
  if (method == "OnVideoReward") OnVideoReward(argument);
  else if (method == "OnCheck") OnCheck(argument);
  else if (method == "OnLogin") OnLogin(argument);
  else Engine::Log::Warning("AdHandler: unknown host message " + method + "; ignored");
}

}  // namespace Core::Mgr
