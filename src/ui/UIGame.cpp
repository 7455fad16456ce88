/*
 * Switches the HUD's pause button, score and star count off and on together, and writes the star
 * balance afresh each time they return.
 */
#include "ui/UIGame.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "progress/DataController.h"
#include "stage/StageManager.h"
#include "ui/UIBaseInteractive.h"

namespace hoopfall {

void UIGame::Show() {
    UIBaseScreen::Show();
    // Brings back the pieces an earlier OnPause switched off, so a new run does not open without
    // them.
    OnResume();
}

void UIGame::OnPause() {
    if (btnPause) btnPause->gameObject().SetActive(false);
    if (txtScore) txtScore->gameObject().SetActive(false);
    if (txtStars) txtStars->gameObject().SetActive(false);
}

void UIGame::OnResume() {
    if (btnPause) btnPause->gameObject().SetActive(true);
    if (txtScore) txtScore->gameObject().SetActive(true);
    if (txtStars) {
        txtStars->gameObject().SetActive(true);
        const DataController* data = DataController::Instance();
        txtStars->SetText(std::to_string(data ? data->Data.Star : 0));
    }
}

void UIGame::BindControls(const ControlLookup& control) {
    control("game.pause").onPress.AddPersistentListener([] {
        // The stage is looked up at each press; without one the press does nothing.
        if (StageManager* stage = StageManager::Instance()) stage->PauseGame();
    });
}

}  // namespace hoopfall
