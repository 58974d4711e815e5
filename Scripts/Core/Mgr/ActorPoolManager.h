#pragma once
// The named object pools. A plain process-wide service: nothing in the game creates it; whoever
// pools objects creates it first (Create) and then its pools. Its scene object
// "ActorPoolManager" holds one object per pool, which holds that pool's template and idle copies;
// it is kept across scene loads like the manager itself.
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "Core/Base/BaseActorPool.h"
#include "Core/Base/Singleton.h"
#include "Engine/core/Log.h"

namespace Core::Mgr {

struct ActorPoolName {
  static inline const std::string Gold = "Gold";
};

class ActorPoolManager : public Base::Singleton<ActorPoolManager> {
public:
  // The pool named `poolName`; made (as a T, which is a BaseActorPool) when there is none, with
  // `mold` as template and `maxNum` as idle limit. An existing pool of another class answers none.
  template <class T = Base::BaseActorPool>
  T* CreatActorPool(const std::string& poolName, int maxNum, Engine::SceneObject* mold) {
    static_assert(std::is_base_of_v<Base::BaseActorPool, T>);
    if (auto it = m_poolDic.find(poolName); it != m_poolDic.end()) {
      T* existing = dynamic_cast<T*>(it->second.get());
      if (!existing) Engine::Log::Error("ActorPoolManager: pool " + poolName + " exists with another class");
      return existing;
    }
    auto pool = std::make_unique<T>();
    T* raw = pool.get();
    raw->Init(poolName, MakePoolObject(poolName), mold);
    raw->maxCount(maxNum);
    m_poolDic.emplace(poolName, std::move(pool));
    return raw;
  }
  bool hasActorPool(const std::string& poolName) const { return m_poolDic.count(poolName) > 0; }
  // The named pool's Get(lifeTime); none when there is no such pool.
  Engine::SceneObject* GetActor(const std::string& poolName, float lifeTime);
  // The named pool's Remove(go); nothing when there is no such pool.
  void RemoveActor(const std::string& poolName, Engine::SceneObject* go);
  // Forgets every pool and destroys the manager's object with everything under it.
  void Destroy();

  Engine::SceneObject* ParentTrans() const { return m_parentTrans.Get(); }

private:
  friend class Base::Singleton<ActorPoolManager>;
  ActorPoolManager();
  Engine::SceneObject* MakePoolObject(const std::string& poolName);
  void MakeParent();

  std::map<std::string, std::unique_ptr<Base::BaseActorPool>> m_poolDic;
  Engine::Ref<Engine::SceneObject> m_parentTrans;
};

}  // namespace Core::Mgr
