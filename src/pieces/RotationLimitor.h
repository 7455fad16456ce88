#pragma once

#include "platform/Component.h"

namespace hoopfall::platform {
class Rigidbody2D;
}

namespace hoopfall {

/// Caps the spin rate of a physics body every physics step.
class RotationLimitor : public platform::Component {
  public:
    /// Highest spin rate, degrees per second, either way.
    float rotationLimit = 360.0f;
    platform::Rigidbody2D* rigid2D = nullptr;

    void FixedUpdate() override;
};

}  // namespace hoopfall
