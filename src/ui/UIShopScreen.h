#pragma once

#include <functional>

#include "ui/UIBaseScreen.h"

namespace hoopfall {

/// What UIController needs of the ball shop: a screen whose back button runs an action that
/// depends on where the shop was opened from.
class UIShopScreen : public UIBaseScreen {
  public:
    /// Replaces the back button's added action by `action`, followed by the shop's own Hide.
    virtual void AddButtonBackEvent(std::function<void()> action) = 0;
};

}  // namespace hoopfall
