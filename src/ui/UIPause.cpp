#include "ui/UIPause.h"

#include "stage/StageManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"

namespace hoopfall {

void UIPause::BindControls(const ControlLookup& control) {
    control("pause.resume").onPress.AddPersistentListener([] {
        if (StageManager* stage = StageManager::Instance()) stage->ResumeGame();
    });
    control("pause.shop").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowCustomizeThemeUI();
    });
    control("pause.home").onPress.AddPersistentListener([] {
        // Leaving the run: the pause screen and the HUD go, the stage is rebuilt behind the home
        // screen.
        UIController* ui = UIController::Instance();
        if (!ui) return;
        ui->HidePauseUI();
        ui->HideGameUI();
        if (StageManager* stage = StageManager::Instance()) stage->ResetStage();
        ui->ShowHomeUI(true);
    });
}

}  // namespace hoopfall
