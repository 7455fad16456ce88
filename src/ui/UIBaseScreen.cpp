#include "ui/UIBaseScreen.h"

#include "platform/GameObject.h"
#include "ui/UIController.h"

namespace hoopfall {

void UIBaseScreen::Show() {
    if (UIController* ui = UIController::Instance()) {
        ui->PreviousScreenID = ui->CurrentScreenID;
        ui->CurrentScreenID = screenID;
    }
    gameObject().SetActive(true);
}

void UIBaseScreen::Hide() { gameObject().SetActive(false); }

}  // namespace hoopfall
