#pragma once

#include <vector>

#include "platform/CameraState.h"
#include "platform/Component.h"

namespace hoopfall::platform {

class Camera;
class CameraFraming;
class Transform;
class VirtualCameraExtension;

/// A camera that follows a target with the framing of a CameraFraming on its object and drives
/// the real camera: each frame, after every update, it moves its own transform towards the
/// framed position, lets its extensions add offsets, and puts the real camera there.
class VirtualCamera : public Component {
  public:
    /// The transform followed; none keeps the camera where it is.
    Transform* follow = nullptr;
    /// The real camera this one drives.
    Camera* outputCamera = nullptr;
    /// The lens: half the visible height in world units.
    float orthographicSize = 5.0f;

    const CameraState& state() const { return state_; }
    /// The framing on this object, or nullptr.
    CameraFraming* framing() const;

    void LateUpdate() override;

  private:
    float FollowAxis(float error, float deadHalf, float softHalf, float damping, float dt) const;
    /// Looks up the framing and the extensions again when components were added to the object.
    void RefreshParts() const;

    CameraState state_;
    mutable CameraFraming* framing_ = nullptr;
    mutable std::vector<VirtualCameraExtension*> extensions_;
    mutable size_t partsSeen_ = 0;
    /// The share of the excess a damped axis closes in a frame, for the frame time and damping
    /// it was last worked out for (both hold for long stretches).
    struct Easing {
        float dt = 0.0f;
        float damping = 0.0f;
        float share = 0.0f;
    };
    mutable Easing easing_;
};

}  // namespace hoopfall::platform
