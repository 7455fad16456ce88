/*
 * Fills the end-of-run screen from the saved data and the stage, and wires its buttons to the
 * stage, the screen controller and the run replay. Show reads the numbers anew each time, with 0
 * standing in when their source is absent, while the reward caption is written once, in
 * BindControls. The button handlers keep no pointers and look up their targets when pressed.
 */
#include "ui/UIGameOver.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"

namespace hoopfall {

void UIGameOver::Show() {
    const DataController* data = DataController::Instance();
    const StageManager* stage = StageManager::Instance();
    if (txtBestScore)
        txtBestScore->SetText("BEST SCORE: " + std::to_string(data ? data->Data.BestScore : 0));
    if (txtScore) txtScore->SetText(std::to_string(stage ? stage->Score : 0));
    if (txtStar) txtStar->SetText(std::to_string(data ? data->Data.Star : 0));
    if (btnVideoAds) btnVideoAds->SetActive(true);
    if (btnWatch) {
        const GlobalManager* global = GlobalManager::Instance();
        // False asks about the run just played; the home screen passes true for the best one.
        btnWatch->SetActive(global && global->CanWatchRun(false));
    }
    UIBaseScreen::Show();
}

void UIGameOver::BindControls(const ControlLookup& control) {
    const StageManager* stage = StageManager::Instance();
    // A starReward of 40 gives "+40 STARS"; a later change to it does not reach the caption.
    if (txtStarReward)
        txtStarReward->SetText("+" + std::to_string(stage ? stage->starReward : 25) + " STARS");
    control("gameover.video").onPress.AddPersistentListener([] {
        if (StageManager* s = StageManager::Instance()) s->WatchVideoPlusStar();
    });
    // The stage is reset after this screen closes and before home opens, so home appears over a
    // fresh stage.
    control("gameover.home").onPress.AddPersistentListener([] {
        UIController* ui = UIController::Instance();
        if (ui) ui->HideGameOverUI();
        if (StageManager* s = StageManager::Instance()) s->ResetStage();
        if (ui) ui->ShowHomeUI(true);
    });
    // Same order as the home button, but the run restarts and the HUD returns through ShowGameUI.
    control("gameover.replay").onPress.AddPersistentListener([] {
        UIController* ui = UIController::Instance();
        if (ui) ui->HideGameOverUI();
        if (StageManager* s = StageManager::Instance()) s->RestartGame();
        if (ui) ui->ShowGameUI();
    });
    control("gameover.shop").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowCustomizeThemeUI();
    });
    control("gameover.watch").onPress.AddPersistentListener([] {
        if (GlobalManager* global = GlobalManager::Instance()) global->WatchRun(false);
    });
}

}  // namespace hoopfall
