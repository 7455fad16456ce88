#pragma once

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace hoopfall {

/// Layout settings kept with a piece's template for the level authors; they do nothing in play.
class ScaleByScreen : public platform::Component {
  public:
    platform::Vector2 scalePercentage;
    float screenWidthToScale = 11.25f;
};

}  // namespace hoopfall
