#pragma once

#include "platform/Component.h"

namespace hoopfall {

/// Sits on a bonus label of the HUD; the end of the label's "Zoom" animation hides the label.
class BonusTextAnimCallback : public platform::Component {
  public:
    /// The label's index in UIController's bonusTexts.
    int id = 0;

    /// Called by the event at the end of the "Zoom" animation.
    void OnAnimationFinish();
};

}  // namespace hoopfall
