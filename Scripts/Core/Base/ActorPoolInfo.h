#pragma once
// Carried by every pooled copy: the name of its pool and how long a handed-out copy lives before
// it goes back to the pool by itself. The wait is fixed the first time the copy is switched on
// with a lifetime, and later lifetimes do not change it. Switching the copy off cancels a pending
// return.
#include <optional>
#include <string>

#include "Engine/core/Component.h"
#include "Engine/core/Routine.h"

namespace Core::Base {

class ActorPoolInfo : public Engine::Component {
public:
  ActorPoolInfo() = default;
  // A copy made from a template keeps the settings but not the template's fixed wait.
  ActorPoolInfo(const ActorPoolInfo& other) : Component(other), lifetime(other.lifetime), poolName(other.poolName) {}

  float lifetime = 0;  // seconds; 0 or less: no automatic return
  std::string poolName;

  // The wait in seconds, once it has been fixed.
  std::optional<double> WaitTime() const { return m_waitTime; }

  void Awake() override;
  void OnEnable() override;

private:
  Engine::Routine ReturnAfter(double seconds);
  std::optional<double> m_waitTime;
};

}  // namespace Core::Base
