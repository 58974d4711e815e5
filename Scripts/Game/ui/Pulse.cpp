/*
 * Runs an endless scale tween while enabled; both enabling and disabling kill the object's tweens
 * and reset its scale to one, so no run starts half-grown.
 */
#include "Game/ui/Pulse.h"

#include "Engine/anim/TweenShortcuts.h"
#include "Engine/core/SceneObject.h"

void Pulse::OnEnable() {
  Engine::SceneObject* object = sceneObject();
  Engine::TweenManager::Of(runtime()).KillTarget(object);
  object->localScale = Engine::Vector3::one();
  Engine::ScaleTo(object, scale, period / 2).SetEase(Engine::Ease::InOutQuad).SetLoops(-1, Engine::LoopType::Yoyo);
}

void Pulse::OnDisable() {
  Engine::SceneObject* object = sceneObject();
  Engine::TweenManager::Of(runtime()).KillTarget(object);
  object->localScale = Engine::Vector3::one();
}
