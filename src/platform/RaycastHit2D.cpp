/*
 * Resolves a hit to one transform, so hits on different colliders of the same body give equal
 * results.
 */
#include "platform/RaycastHit2D.h"

#include "platform/Collider2D.h"
#include "platform/Rigidbody2D.h"

namespace hoopfall::platform {

Transform* RaycastHit2D::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody2D* body = collider->attachedRigidbody()) return &body->transform();
    return &collider->transform();
}

}  // namespace hoopfall::platform
