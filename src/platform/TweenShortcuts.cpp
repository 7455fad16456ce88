/*
 * Builds tweens of transforms and plain floats from accessor pairs, a getter and a setter that see
 * the target only as a void pointer and an array of floats. A shortcut picks its pair and hands it
 * with the end values through OnTransform or Make to the live TweenManager, then tags the returned
 * handle with a target key. Pair, component count and the real type behind the pointer have to
 * agree, because nothing checks them at run time.
 */
#include "platform/TweenShortcuts.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/TweenManager.h"

namespace hoopfall::platform::Tweens {

namespace {

// The cast is unchecked, so the accessors built on it may only be paired with a target that really
// is a Transform; OnTransform ensures this by passing &t.
const Transform& T(const void* target) {
    return *static_cast<const Transform*>(target);
}
Transform& T(void* target) {
    return *static_cast<Transform*>(target);
}

void Store(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void GetLocalPosition(const void* t, float* v) {
    Store(T(t).localPosition(), v);
}
void SetLocalPosition(void* t, const float* v) {
    T(t).SetLocalPosition({v[0], v[1], v[2]});
}
void GetLocalX(const void* t, float* v) {
    v[0] = T(t).localPosition().x;
}
void SetLocalX(void* t, const float* v) {
    // Reads the position again on every write, so y and z keep what other code or a LocalMoveY
    // running at the same time gave them.
    Vector3 p = T(t).localPosition();
    T(t).SetLocalPosition({v[0], p.y, p.z});
}
void GetLocalY(const void* t, float* v) {
    v[0] = T(t).localPosition().y;
}
void SetLocalY(void* t, const float* v) {
    Vector3 p = T(t).localPosition();
    T(t).SetLocalPosition({p.x, v[0], p.z});
}
void GetPosition(const void* t, float* v) {
    Store(T(t).position(), v);
}
void SetPosition(void* t, const float* v) {
    T(t).SetPosition({v[0], v[1], v[2]});
}
void GetLocalEuler(const void* t, float* v) {
    Store(T(t).localEulerAngles(), v);
}
void SetLocalEuler(void* t, const float* v) {
    T(t).SetLocalEulerAngles({v[0], v[1], v[2]});
}
void GetLocalScale(const void* t, float* v) {
    Store(T(t).localScale(), v);
}
void SetLocalScale(void* t, const float* v) {
    T(t).SetLocalScale({v[0], v[1], v[2]});
}
void GetFloat(const void* t, float* v) {
    v[0] = *static_cast<const float*>(t);
}
void SetFloat(void* t, const float* v) {
    *static_cast<float*>(t) = v[0];
}

// `end` points at a local or parameter of the caller, so it is valid only until this call returns.
TweenHandle Make(void* target, TweenSetter set, TweenGetter get, int components, const float* end,
                 float duration) {
    TweenManager* m = TweenManager::Instance();
    if (!m) {
        // Callers still chain SetTarget onto the empty handle returned here, so the handle's
        // setters have to accept one.
        Log::Error("tweens: no TweenManager is running");
        return {};
    }
    return m->To(target, set, get, components, end, duration);
}

TweenHandle OnTransform(Transform& t, TweenSetter set, TweenGetter get, int components,
                        const float* end, float duration) {
    // The key is the address of the Transform, so KillTweensOf must be given the transform and not
    // its game object.
    return Make(&t, set, get, components, end, duration).SetTarget(&t, &t.gameObject());
}

TweenHandle OnTransform(Transform& t, TweenSetter set, TweenGetter get, Vector3 end,
                        float duration) {
    float values[3];
    Store(end, values);
    return OnTransform(t, set, get, 3, values, duration);
}

}  // namespace

TweenHandle LocalMove(Transform& transform, Vector3 end, float duration) {
    return OnTransform(transform, &SetLocalPosition, &GetLocalPosition, end, duration);
}

TweenHandle LocalMoveX(Transform& transform, float end, float duration) {
    return OnTransform(transform, &SetLocalX, &GetLocalX, 1, &end, duration);
}

TweenHandle LocalMoveY(Transform& transform, float end, float duration) {
    return OnTransform(transform, &SetLocalY, &GetLocalY, 1, &end, duration);
}

TweenHandle Move(Transform& transform, Vector3 worldEnd, float duration) {
    return OnTransform(transform, &SetPosition, &GetPosition, worldEnd, duration);
}

TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    // Both modes pass the same raw end angles; only this flag decides whether the short way round
    // is taken.
    return OnTransform(transform, &SetLocalEuler, &GetLocalEuler, endEuler, duration)
        .SetShortestRotation(mode == RotateMode::Fast);
}

TweenHandle Scale(Transform& transform, Vector3 end, float duration) {
    return OnTransform(transform, &SetLocalScale, &GetLocalScale, end, duration);
}

TweenHandle Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

TweenHandle Float(float* value, float end, float duration) {
    // No owner is given, so no object's destruction ends this tween; kill it by the key `value`
    // before the float goes away.
    return Make(value, &SetFloat, &GetFloat, 1, &end, duration).SetTarget(value);
}

}  // namespace hoopfall::platform::Tweens
