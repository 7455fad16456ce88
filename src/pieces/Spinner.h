#pragma once

#include "pieces/BaseTweener.h"
#include "platform/TweenShortcuts.h"

namespace hoopfall {

/// Turns its object about z towards ±`spinAngle` and, for a yoyo loop, back again; it may
/// first make one turn of its own before it swings.
class Spinner : public BaseTweener {
  public:
    /// Turns towards −`spinAngle` instead of +`spinAngle`.
    bool isClockWise = false;
    /// Degrees of the turn.
    float spinAngle = 360.0f;
    platform::RotateMode rotateMode = platform::RotateMode::FastBeyond360;
    /// First one turn to ±`spinAngle`, then swing between it and `overrideStartAngle`.
    bool overrideStart = false;
    float overrideStartAngle = 0.0f;
    /// Seconds of that first turn.
    float overrideStartDuration = 0.0f;

    /// Builds the tween at once.
    void Start() override;
    /// Builds the turn (see the fields) and keeps it in `cachedTween`.
    void StartTween() override;
    /// A looped sequence from `startAngle` to `endAngle` (eased Linear) and, for yoyo, back
    /// (eased with `easeType`), each leg after `loopDelay`, with `startDelay` at its head.
    void AnimateSequence(float startAngle, float endAngle);

  private:
    platform::TweenHandle Turn(float z, float seconds);
};

}  // namespace hoopfall
