#pragma once

#include "platform/Vector2.h"

namespace hoopfall::platform {

class Collider2D;
class Transform;

/// What a ray cast found: the collider, where and at which distance the ray met it.
struct RaycastHit2D {
    /// The collider hit, or nullptr when the ray met nothing.
    Collider2D* collider = nullptr;
    /// World point where the ray met the collider's surface.
    Vector2 point;
    /// Unit surface normal at `point`, facing the ray.
    Vector2 normal;
    /// World distance from the ray's origin to `point`.
    float distance = 0.0f;
    /// `distance` as a fraction of the ray's length.
    float fraction = 0.0f;

    /// The transform of the collider's attached body, else of the collider's own object;
    /// nullptr when nothing was hit.
    Transform* transform() const;
    /// Whether the ray hit something.
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace hoopfall::platform
