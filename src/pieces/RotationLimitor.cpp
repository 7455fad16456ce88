/*
 * Clamps the spin each physics step; rotationLimit must not be negative, since std::clamp needs
 * ordered bounds.
 */
#include "pieces/RotationLimitor.h"

#include <algorithm>

#include "platform/Rigidbody2D.h"

namespace hoopfall {

void RotationLimitor::FixedUpdate() {
    if (!rigid2D) return;
    rigid2D->SetAngularVelocity(
        std::clamp(rigid2D->angularVelocity(), -rotationLimit, rotationLimit));
}

}  // namespace hoopfall
