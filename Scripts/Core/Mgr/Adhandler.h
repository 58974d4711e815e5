#pragma once
// AdHandler takes the host's answers. It is a component on the scene object named
// AdHandler::ObjectName, the receiver the host addresses; the host bridge delivers each answer on
// the main thread on a later frame (Engine/bridge/HostBridge.h).
//
// A request that expects an answer leaves its callback here (one slot per kind). An answer takes
// the callback out of its slot before calling it, so each request is answered at most once: a
// repeated answer, or an answer no request is waiting for, is ignored with an information line.
#include <string>

#include "Core/Base/BasePlatform.h"
#include "Engine/bridge/HostBridge.h"
#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"

namespace Core::Mgr {

class AdHandler : public Engine::Component, public Engine::IHostReceiver {
public:
  static constexpr const char* ObjectName = "AdHandler";

  // The handler in the running scene, or none.
  static AdHandler* Instance() { return _instance.Get(); }
  // The handler, made when missing: an object named ObjectName, kept across scene loads.
  static AdHandler* Ensure();

  // The pending answers.
  Base::RewardCallback callback;
  Base::LoginResult LoginCallback;
  Base::LoginResult CheckLoginCallback;

  // The three answers; "true" means success, anything else failure.
  void OnVideoReward(const std::string& code);
  void OnCheck(const std::string& code);
  void OnLogin(const std::string& code);

  // Host messages by method name; an unknown method is logged and ignored.
  void OnHostMessage(const std::string& method, const std::string& argument) override;

  void Awake() override;
  void OnDestroy() override;

private:
  static inline Engine::Ref<AdHandler> _instance;
};

}  // namespace Core::Mgr
