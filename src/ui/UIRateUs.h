#pragma once

#include "ui/UIBaseScreen.h"

namespace hoopfall {

/// The rate prompt; its accept and decline controls call UIController.OnRateUs / OnCancelRateUs.
class UIRateUs : public UIBaseScreen {
  public:
    void BindControls(const ControlLookup& control) override;
};

}  // namespace hoopfall
