#pragma once

#include "platform/CameraState.h"
#include "platform/Component.h"

namespace hoopfall::platform {

class VirtualCamera;

/// A component on a virtual camera's object that adds to its processing (a shake, a nudge).
class VirtualCameraExtension : public Component {
  public:
    /// Called at every stage of the camera's processing, every frame.
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage,
                                           CameraState& state, float deltaTime) = 0;
};

}  // namespace hoopfall::platform
