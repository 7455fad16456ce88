#pragma once

#include "pieces/BaseTweener.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"

namespace hoopfall {

class Block;

/// Grows and shrinks its object: the local scale goes from `scaleFrom` to `scaleTo` and, for a
/// yoyo loop, back. The target can instead be worked out so the piece reaches another block or
/// a given x.
class Zoomer : public BaseTweener {
  public:
    platform::Vector2 scaleFrom;
    /// The scale of leg 1; a negative x means "reach `reachPosX`".
    platform::Vector2 scaleTo;
    /// When set, leg 1 stretches the piece until it reaches this block.
    Block* reachTargetX = nullptr;
    /// The world x to reach when `scaleTo`.x is negative.
    float reachPosX = 0.0f;
    /// The block whose collider measures this piece's world width.
    Block* thisBlock = nullptr;
    /// World width per unit of local scale x, measured when the target is worked out.
    float worldToScaleRatio = 0.0f;

    /// Starts CoStart.
    void Start() override;
    /// Back to `scaleFrom`, then rewinds and replays the tween.
    void Restart() override;
    /// Builds the tween after one physics step; a Zoomer on a Block builds none.
    platform::Routine CoStart();

  private:
    /// World width per unit of scale x from `thisBlock`'s collider; false when it cannot be
    /// measured.
    bool MeasureRatio();
};

}  // namespace hoopfall
