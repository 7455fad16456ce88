#pragma once

#include "platform/Component.h"

namespace hoopfall {

/// A layout setting kept with a piece's template for the level authors; it does nothing in play.
class BorderAligner : public platform::Component {
  public:
    int side = 0;
};

}  // namespace hoopfall
