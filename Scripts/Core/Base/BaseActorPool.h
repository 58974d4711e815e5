#pragma once
// One pool of reusable copies of a template scene object. Copies handed out are switched on;
// copies sent back are switched off and kept, oldest first, for the next Get. Each copy carries
// an ActorPoolInfo that names its pool and can send it back after a lifetime.
//
// Idle limit: a copy sent back is destroyed instead of kept when more than maxCount copies are
// already idle, so a pool keeps at most maxCount + 1 idle copies.
#include <deque>
#include <string>

#include "Engine/core/Ref.h"
#include "Engine/core/SceneObject.h"

namespace Core::Base {

class BaseActorPool {
public:
  static constexpr int m_defaultMaxCount = 10;

  virtual ~BaseActorPool() = default;

  // Keeps the three; moves the template under `trans` and switches it off.
  virtual void Init(const std::string& poolName, Engine::SceneObject* trans, Engine::SceneObject* mold);
  // A copy, switched on; none for a negative lifetime or when there is no template to copy.
  // A lifetime above 0 makes the copy come back by itself; 0 keeps the lifetime it had.
  virtual Engine::SceneObject* Get(float lifetime);
  // Takes a copy back (see the idle limit above). When the pool has lost its template, `obj`
  // becomes the template.
  virtual void Remove(Engine::SceneObject* obj);
  // Forgets the idle copies without destroying them.
  virtual void Destroy();

  void mold(Engine::SceneObject* value);
  void maxCount(int value) { m_maxCount = value; }

  Engine::SceneObject* Mold() const { return m_mold.Get(); }
  Engine::SceneObject* Trans() const { return m_trans.Get(); }
  int MaxCount() const { return m_maxCount; }
  const std::string& PoolName() const { return m_poolName; }
  size_t IdleCount() const { return m_queue.size(); }

protected:
  Engine::SceneObject* MakeCopy();

  std::deque<Engine::Ref<Engine::SceneObject>> m_queue;
  int m_maxCount = m_defaultMaxCount;
  Engine::Ref<Engine::SceneObject> m_mold;
  Engine::Ref<Engine::SceneObject> m_trans;
  std::string m_poolName;
};

}  // namespace Core::Base
