#pragma once

#include "pieces/BaseTweener.h"
#include "platform/Vector2.h"

namespace hoopfall {

/// Slides its object back and forth: the local position moves by `moveDelta` and, for a yoyo
/// loop, back again.
class Mover : public BaseTweener {
  public:
    /// How far one leg moves the local position.
    platform::Vector2 moveDelta;

    /// Builds the tween at once.
    void Start() override;
};

}  // namespace hoopfall
