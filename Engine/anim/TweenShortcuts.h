#pragma once
// Tweens of a scene object's own transform, bound to the object: they die with it, and
// TweenManager::KillTarget(object) stops them. Each runs on the object's runtime.
#include "Engine/anim/TweenManager.h"

namespace Engine {

Tween ScaleTo(SceneObject* object, Vector3 endScale, double duration);
Tween ScaleTo(SceneObject* object, float endUniformScale, double duration);
Tween LocalMoveTo(SceneObject* object, Vector3 endPosition, double duration);
Tween LocalMoveXTo(SceneObject* object, float endX, double duration);
Tween LocalMoveYTo(SceneObject* object, float endY, double duration);
Tween RotateTo(SceneObject* object, float endDegrees, double duration);

}  // namespace Engine
