#pragma once

#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class Rigidbody2D;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

/// One of a pair of pushable bodies: the one the ball touched last leads, and its partner copies
/// its movement, mirrored. Optionally keeps its own local position inside a box.
class MovementMirrorer : public platform::Component {
  public:
    /// The paired object.
    platform::Transform* Follower = nullptr;
    /// This object's body.
    platform::Rigidbody2D* Rigid2D = nullptr;
    /// This object leads the pair.
    bool IsMaster = false;
    /// Local position at the previous physics step.
    platform::Vector3 lastPos;
    /// Local movement in the last physics step.
    platform::Vector3 moveDelta;
    /// Factor applied to the movement copied to the follower.
    int mirrorDirection = -1;
    /// Clamp the own local position to [minLimit, maxLimit].
    bool hasLimit = false;
    platform::Vector2 minLimit;
    platform::Vector2 maxLimit;

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace hoopfall
