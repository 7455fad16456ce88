#pragma once

#include "platform/Vector3.h"

namespace hoopfall::platform {

/// What a virtual camera computes each frame before it is applied to the real camera.
struct CameraState {
    /// The followed position (the virtual camera's own transform).
    Vector3 rawPosition;
    /// Offsets added by extensions (a shake); cleared every frame.
    Vector3 positionCorrection;
    float orthographicSize = 5.0f;

    Vector3 finalPosition() const { return rawPosition + positionCorrection; }
};

/// The stages of a virtual camera's processing that extensions can add to.
enum class CameraStage { Body, Aim, Noise, Finalize };

}  // namespace hoopfall::platform
