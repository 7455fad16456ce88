#pragma once

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/TweenHandle.h"

namespace hoopfall {

/// The common timing settings of a segment's tweened movers and the tween each one builds.
/// A segment stops its movers when it is reset and restarts them after each set-up.
class BaseTweener : public platform::Component {
  public:
    /// Seconds of one leg of the motion.
    float duration = 4.0f;
    /// Loops; −1 forever.
    int loopCount = -1;
    platform::LoopType loopType = platform::LoopType::Yoyo;
    /// Pause before the motion.
    float startDelay = 0.0f;
    /// Pause before each leg; above 0 the motion is a sequence of legs, otherwise one tween.
    float loopDelay = 0.01f;
    platform::Ease easeType = platform::Ease::InOutQuad;
    /// Run on real time, unaffected by the time scale.
    bool ignoreTimeScale = false;
    /// The tween built at start.
    platform::TweenHandle cachedTween;

    virtual void StartTween() {}
    /// Completes the tween (a tween that loops forever keeps running).
    virtual void Stop();
    /// Rewinds the tween to its start, delay included, and plays it again.
    virtual void Restart();
};

}  // namespace hoopfall
