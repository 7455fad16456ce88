/*
 * Advances the shared frame clocks, adding each frame's length to real time and the same length
 * times the time scale to game time.
 */
#include "platform/Time.h"

namespace hoopfall::platform {

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    time_ = 0.0;
    realTime_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(float realSeconds) {
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    realTime_ += realSeconds;
    ++frameCount_;
}

}  // namespace hoopfall::platform
