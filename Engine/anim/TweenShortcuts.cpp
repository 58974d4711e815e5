/*
 * Builds tweens that read and write one transform field of a scene object. Each function supplies
 * a small getter and setter for its field, and Bound wraps them with the object's lifetime check,
 * creates the tween on the object's runtime and binds it.
 */
#include "Engine/anim/TweenShortcuts.h"

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"

namespace Engine {
namespace {

// Getter and setter hold a Ref, so even a call after the object is gone touches nothing.
template <class T, class Get, class Set>
Tween Bound(SceneObject* object, T end, double duration, Get get, Set set) {
  if (!object) {
    Log::Warning("Tween: no object to animate");
    // A null object yields an empty handle, and no manager is looked up or installed.
    return Tween();
  }
  Ref<SceneObject> ref = object->SelfRef();
  Tween tween = TweenManager::Of(object->runtime())
                    .To<T>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                           [ref, set](T v) {
                             if (ref) set(*ref.Get(), v);
                           },
                           end, duration);
  // This binding is what KillTarget and the manager's target check go by; the Ref in the lambdas
  // only guards the reads and writes.
  tween.SetTarget(object);
  return tween;
}

}  // namespace

Tween ScaleTo(SceneObject* object, Vector3 endScale, double duration) {
  return Bound<Vector3>(object, endScale, duration, [](SceneObject& o) { return o.localScale; },
                        [](SceneObject& o, Vector3 v) { o.localScale = v; });
}

Tween ScaleTo(SceneObject* object, float endUniformScale, double duration) {
  return ScaleTo(object, Vector3{endUniformScale, endUniformScale, endUniformScale}, duration);
}

Tween LocalMoveTo(SceneObject* object, Vector3 endPosition, double duration) {
  return Bound<Vector3>(object, endPosition, duration, [](SceneObject& o) { return o.localPosition; },
                        [](SceneObject& o, Vector3 v) { o.localPosition = v; });
}

Tween LocalMoveXTo(SceneObject* object, float endX, double duration) {
  // Only x is read and written, so this can run beside LocalMoveYTo on the same object, whereas
  // LocalMoveTo writes the whole vector each time.
  return Bound<float>(object, endX, duration, [](SceneObject& o) { return o.localPosition.x; },
                      [](SceneObject& o, float v) { o.localPosition.x = v; });
}

Tween LocalMoveYTo(SceneObject* object, float endY, double duration) {
  return Bound<float>(object, endY, duration, [](SceneObject& o) { return o.localPosition.y; },
                      [](SceneObject& o, float v) { o.localPosition.y = v; });
}

Tween RotateTo(SceneObject* object, float endDegrees, double duration) {
  // Degrees are passed as plain numbers without wrapping: from 350 to 10 is a change of -340, not
  // +20.
  return Bound<float>(object, endDegrees, duration, [](SceneObject& o) { return o.localRotation; },
                      [](SceneObject& o, float v) { o.localRotation = v; });
}

}  // namespace Engine
