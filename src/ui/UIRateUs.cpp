/*
 * Wires the two answers of the rate prompt: each is reported to UIController if there is one, and
 * the prompt closes either way.
 */
#include "ui/UIRateUs.h"

#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"

namespace hoopfall {

void UIRateUs::BindControls(const ControlLookup& control) {
    control("rate.accept").onPress.AddPersistentListener([this] {
        if (UIController* ui = UIController::Instance()) ui->OnRateUs();
        Hide();
    });
    control("rate.decline").onPress.AddPersistentListener([this] {
        if (UIController* ui = UIController::Instance()) ui->OnCancelRateUs();
        Hide();
    });
}

}  // namespace hoopfall
