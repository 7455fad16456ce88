#pragma once

#include "platform/Vector3.h"

namespace hoopfall {

/// The authored pose of one interactive body of a segment.
struct TrapGroupInteractive {
    platform::Vector3 LocalPosition;
    platform::Vector3 LocalEulerAngles;
    platform::Vector3 LocalScale;
    bool IsKinematic = false;
};

}  // namespace hoopfall
