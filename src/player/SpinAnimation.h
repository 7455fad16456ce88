#pragma once

#include "platform/Component.h"

namespace hoopfall {

/// Turns its object about z at a steady rate while enabled (the ball on the home screen).
class SpinAnimation : public platform::Component {
  public:
    /// Degrees per second; positive turns counter-clockwise.
    float degreesPerSecond = -90.0f;
    void Update() override;
};

}  // namespace hoopfall
