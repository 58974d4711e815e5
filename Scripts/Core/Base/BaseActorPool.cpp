/*
 * Lends out copies of a template object and queues returned ones for reuse, making a new copy only
 * when the queue yields no live one. Objects are held by reference and can be destroyed elsewhere
 * at any time, so they are checked with Live before being used. Activation comes last in Get
 * because switching a copy on starts its ActorPoolInfo timer.
 */
#include "Core/Base/BaseActorPool.h"

#include <algorithm>

#include "Core/Base/ActorPoolInfo.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Core::Base {
namespace {

Engine::SceneObject* Live(const Engine::Ref<Engine::SceneObject>& ref) {
  Engine::SceneObject* o = ref.Get();
  return o && !o->IsDestroyed() ? o : nullptr;
}

}  // namespace

void BaseActorPool::Init(const std::string& poolName, Engine::SceneObject* trans, Engine::SceneObject* moldObject) {
  m_poolName = poolName;
  // Must come before mold(), which moves the template under m_trans.
  m_trans = trans ? trans->SelfRef() : Engine::Ref<Engine::SceneObject>();
  mold(moldObject);
}

void BaseActorPool::mold(Engine::SceneObject* value) {
  m_mold = value ? value->SelfRef() : Engine::Ref<Engine::SceneObject>();
  if (!value) return;
  if (Engine::SceneObject* trans = Live(m_trans)) value->SetParent(trans);
  value->SetActive(false);
}

Engine::SceneObject* BaseActorPool::MakeCopy() {
  Engine::SceneObject* source = Live(m_mold);
  if (!source) {
    Engine::Log::Warning("BaseActorPool " + m_poolName + ": no template to copy");
    return nullptr;
  }
  Engine::SceneObject* copy = source->runtime().Instantiate(*source, Live(m_trans));
  copy->SetName(source->GetName());
  // Kept off until Get has filled in the ActorPoolInfo, whose OnEnable reads the lifetime.
  copy->SetActive(false);
  return copy;
}

Engine::SceneObject* BaseActorPool::Get(float lifetime) {
  if (lifetime < 0) return nullptr;
  Engine::SceneObject* copy = nullptr;
  if (!m_queue.empty()) {
    copy = Live(m_queue.front());  // none when it was destroyed while idle
    m_queue.pop_front();
  }
  // Only one queue entry is tried per call: if that one was destroyed, a new copy is made even
  // when later entries are alive.
  if (!copy) copy = MakeCopy();
  if (!copy) return nullptr;
  auto* info = copy->GetOrAddComponent<ActorPoolInfo>();
  info->poolName = m_poolName;
  if (lifetime > 0) info->lifetime = lifetime;
  copy->SetActive(true);
  return copy;
}

void BaseActorPool::Remove(Engine::SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  if (!Live(m_mold)) m_mold = obj->SelfRef();
  // Sending back the same copy twice must not queue it twice, or two Get calls would hand out one
  // object.
  for (auto& idle : m_queue)
    if (idle.Get() == obj) return;
  // Copies that no longer exist hold no place in the queue.
  std::erase_if(m_queue, [](const Engine::Ref<Engine::SceneObject>& idle) { return !idle; });
  // Tested before adding: with a limit of 10, a return that finds 10 idle copies is kept as the
  // eleventh, and the next is destroyed. The signed cast lets a negative limit compare correctly,
  // so that nothing is kept.
  if (static_cast<long long>(m_queue.size()) > m_maxCount) {
    obj->runtime().Destroy(obj);
    return;
  }
  m_queue.push_back(obj->SelfRef());
  obj->SetParent(Live(m_trans));
  // Switching off also cancels a pending timed return, which could otherwise fire during the
  // copy's next use.
  obj->SetActive(false);
}

// The template and parent stay set, so a later Get still works by making new copies.
void BaseActorPool::Destroy() { m_queue.clear(); }

}  // namespace Core::Base
