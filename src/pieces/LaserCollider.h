#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace hoopfall::platform {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A fixed laser beam: the picture fades in, its collider is deadly while on, then it fades out.
/// The kill comes from the ball's contact with the collider's tag. It repeats on its own
/// schedule, or with a cooldown of 0 or less switches on at once and stays on.
class LaserCollider : public platform::Component {
  public:
    /// Seconds from enabling to the first activation (only with a positive cooldown).
    float startDelay = 1.0f;
    /// Seconds the beam stays deadly.
    float duration = 1.0f;
    /// Seconds of the fade-in.
    float trailEffectDuration = 0.1f;
    /// Seconds of rest between activations; 0 or less: on at once, for good.
    float cooldown = 3.0f;
    /// The beam picture.
    platform::SpriteRenderer* laser = nullptr;
    /// The deadly collider; when not set, the box collider on `laser`'s object.
    platform::BoxCollider2D* col2D = nullptr;

    /// Fades the beam in and makes it deadly once fully visible; with a cooldown, starts the
    /// routine that switches it off again.
    void Activate();
    /// Waits out the fade-in and the deadly time, then switches the beam off and fades it out.
    platform::Routine CoCooldown();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace hoopfall
