#pragma once

#include "camera/Direction.h"
#include "platform/VirtualCameraExtension.h"

namespace hoopfall {

/// Adds a random offset to the virtual camera's position while a shake runs.
class CameraShake : public platform::VirtualCameraExtension {
  public:
    /// The largest offset per axis, in world units.
    float m_Range = 0.5f;
    Direction direction = Direction::Both;
    bool isShaking = false;

    /// Shakes along `d` for `duration` seconds of scaled time; a new shake restarts the time.
    void Shake(Direction d, float duration);
    void CancelShaking() { isShaking = false; }
    /// A fresh random offset for this frame.
    platform::Vector3 GetOffset() const;

    void PostPipelineStageCallback(platform::VirtualCamera& camera, platform::CameraStage stage,
                                   platform::CameraState& state, float deltaTime) override;
};

}  // namespace hoopfall
