#pragma once

#include "platform/TweenHandle.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {

class Transform;

/// How a rotation tween reaches its end angles.
enum class RotateMode {
    /// The shortest way round on each axis (350 to 10 turns 20 degrees and ends at 370).
    Fast,
    /// The raw angle values, the whole way (0 to -360 turns a full turn clockwise).
    FastBeyond360,
};

/// Tweens of transforms and plain floats on the live TweenManager.
///
/// Transform tweens take the transform as their target (for KillTweensOf) and its object as owner,
/// so they die with it. Without a live manager they log an error and return an empty handle.
namespace Tweens {

/// Moves the local position to `end`.
TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
/// Moves the local x only.
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
/// Moves the local y only.
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
/// Moves the world position to `worldEnd`.
TweenHandle Move(Transform& transform, Vector3 worldEnd, float duration);
/// Turns the local Euler angles (degrees) to `endEuler`.
TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
/// Scales the local scale to `end`.
TweenHandle Scale(Transform& transform, Vector3 end, float duration);
/// Scales the local scale to `uniform` on every axis.
TweenHandle Scale(Transform& transform, float uniform, float duration);
/// Tweens the float at `value` (also its target key); the float must outlive the tween.
TweenHandle Float(float* value, float end, float duration);

}  // namespace Tweens

}  // namespace hoopfall::platform
