/*
 * Passes the end of a label's animation on to the HUD controller.
 */
#include "ui/BonusTextAnimCallback.h"

#include "ui/UIController.h"

namespace hoopfall {

void BonusTextAnimCallback::OnAnimationFinish() {
    if (UIController* ui = UIController::Instance()) ui->HideBonusText(id);
}

}  // namespace hoopfall
