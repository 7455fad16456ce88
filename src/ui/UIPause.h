#pragma once

#include "ui/UIBaseScreen.h"

namespace hoopfall {

/// The pause screen: the plain open and close; the dim layer, the HUD's controls and the screen
/// id are UIController's.
class UIPause : public UIBaseScreen {
  public:
    void Show() override { UIBaseScreen::Show(); }
    void Hide() override { UIBaseScreen::Hide(); }
    void BindControls(const ControlLookup& control) override;
};

}  // namespace hoopfall
