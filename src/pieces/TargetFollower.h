#pragma once

#include "camera/Direction.h"
#include "platform/Component.h"

namespace hoopfall::platform {
class Transform;
}

namespace hoopfall {

/// Keeps its object on a target's world x, y or both, every frame.
class TargetFollower : public platform::Component {
  public:
    platform::Transform* target = nullptr;
    /// Which of the target's coordinates to copy.
    Direction followDirection = Direction::Horizontal;

    void Update() override;
};

}  // namespace hoopfall
