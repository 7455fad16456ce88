/*
 * Adds to the local z angle by unscaled time, so the turn's rate does not follow the game's time
 * scale.
 */
#include "player/SpinAnimation.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace hoopfall {

void SpinAnimation::Update() {
    platform::Vector3 e = transform().localEulerAngles();
    e.z += degreesPerSecond * platform::Time::unscaledDeltaTime();
    if (e.z > 360.0f || e.z < -360.0f) e.z = 0.0f;
    transform().SetLocalEulerAngles(e);
}

}  // namespace hoopfall
