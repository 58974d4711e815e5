/*
 * Keeps pools by name and gives them a shared parent object in the scene. The parent is made at
 * construction if a runtime exists, and again when a new pool needs it and it is gone, so the
 * manager can outlive a runtime.
 */
#include "Core/Mgr/ActorPoolManager.h"

#include "Engine/core/Runtime.h"

namespace Core::Mgr {

ActorPoolManager::ActorPoolManager() { MakeParent(); }

void ActorPoolManager::MakeParent() {
  Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
  if (!runtime) {
    Engine::Log::Error("ActorPoolManager: no runtime to hold the pools");
    return;
  }
  Engine::SceneObject* parent = runtime->CreateObject("ActorPoolManager");
  runtime->DontDestroyOnLoad(parent);
  m_parentTrans = parent->SelfRef();
}

Engine::SceneObject* ActorPoolManager::MakePoolObject(const std::string& poolName) {
  // The holder may be gone (its runtime ended, or Destroy ran): make a new one.
  if (!m_parentTrans || m_parentTrans->IsDestroyed()) MakeParent();
  Engine::SceneObject* parent = m_parentTrans.Get();
  // Still empty when no runtime is there to make the parent; the pool then gets no object.
  if (!parent) return nullptr;
  return parent->runtime().CreateObject(poolName, parent);
}

Engine::SceneObject* ActorPoolManager::GetActor(const std::string& poolName, float lifeTime) {
  // Uses find because operator[] would add an empty entry for an unknown name, which hasActorPool
  // would then count.
  auto it = m_poolDic.find(poolName);
  return it == m_poolDic.end() ? nullptr : it->second->Get(lifeTime);
}

void ActorPoolManager::RemoveActor(const std::string& poolName, Engine::SceneObject* go) {
  auto it = m_poolDic.find(poolName);
  if (it != m_poolDic.end()) it->second->Remove(go);
}

void ActorPoolManager::Destroy() {
  // Each pool's own Destroy runs while the shared parent has not yet been destroyed.
  for (auto& [name, pool] : m_poolDic) pool->Destroy();
  m_poolDic.clear();
  if (Engine::SceneObject* parent = m_parentTrans.Get()) parent->runtime().Destroy(parent);
  m_parentTrans = nullptr;
}

}  // namespace Core::Mgr
