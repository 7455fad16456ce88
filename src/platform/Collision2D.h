#pragma once

#include <array>

#include "platform/Vector2.h"

namespace hoopfall::platform {

class Collider2D;
class Rigidbody2D;

/// One point of a contact between two colliders.
struct ContactPoint2D {
    Vector2 point;
    /// Unit normal pointing from the other collider towards the receiving object.
    Vector2 normal;
};

/// What a component receives in `OnCollisionEnter2D`.
struct Collision2D {
    /// The collider that was hit (the other object's).
    Collider2D* collider = nullptr;
    /// The receiving object's own collider.
    Collider2D* otherCollider = nullptr;
    /// Velocity of the other body relative to the receiving one, at the start of the contact.
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace hoopfall::platform
