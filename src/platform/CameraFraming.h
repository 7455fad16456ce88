#pragma once

#include "platform/Component.h"

namespace hoopfall::platform {

/// The framing settings of a virtual camera on the same object: where the followed object sits
/// on the screen, the zone in which it may move freely, the zone beyond which the camera moves
/// at once, and how fast the camera catches up in between. Zones are fractions of the screen.
class CameraFraming : public Component {
  public:
    /// Target's screen position: x from the left, y from the top, 0.5 = centre.
    float screenX = 0.5f;
    float screenY = 0.5f;
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    float softZoneWidth = 0.8f;
    float softZoneHeight = 0.8f;
    /// Seconds the camera takes to close (almost all of) the gap, per axis; 0 = at once.
    float xDamping = 1.0f;
    float yDamping = 1.0f;
};

}  // namespace hoopfall::platform
