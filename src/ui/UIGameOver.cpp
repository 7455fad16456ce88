#include "ui/UIGameOver.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"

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
        btnWatch->SetActive(global && global->CanWatchRun(false));
    }
    UIBaseScreen::Show();
}

}  // namespace hoopfall
