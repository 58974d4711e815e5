#include "Core/Base/ActorPoolInfo.h"

#include "Core/Mgr/ActorPoolManager.h"
#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"

namespace Core::Base {

void ActorPoolInfo::Awake() {
  if (lifetime > 0) m_waitTime = lifetime;
}

void ActorPoolInfo::OnEnable() {
  if (lifetime <= 0) return;
  // A copy first handed out without a lifetime has no wait yet: the first lifetime fixes it.
  if (!m_waitTime) m_waitTime = lifetime;
  StartRoutine(ReturnAfter(*m_waitTime));
}

Engine::Routine ActorPoolInfo::ReturnAfter(double seconds) {
  co_await Engine::WaitSeconds(seconds);
  if (auto* manager = Mgr::ActorPoolManager::Instance()) {
    manager->RemoveActor(poolName, sceneObject());
  } else {
    Engine::Log::Warning("ActorPoolInfo: no pool manager to take back " + sceneObject()->GetName());
  }
}

}  // namespace Core::Base
