/*
 * Pays stars for watched videos: the video button asks GlobalManager for one, and its reward
 * callback adds the stars, saves and shows the gain.
 */
#include "rewards/UIStarShop.h"

#include <string>

#include "platform/Text.h"
#include "progress/Counter.h"
#include "progress/DataController.h"
#include "services/RewardCallbacks.h"
#include "stage/GlobalManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"

namespace hoopfall {

void UIStarShop::Show() {
    const DataController* data = DataController::Instance();
    if (txtStar && data) txtStar->SetText(std::to_string(data->Data.Star));
    UIBaseScreen::Show();
}

void UIStarShop::Hide() {
    if (UIController* ui = UIController::Instance()) ui->CurrentScreenID = ui->PreviousScreenID;
    UIBaseScreen::Hide();
}

void UIStarShop::WatchVideoPlusStar() {
    // The callback holds a bare `this`, so the screen object must still exist when the video pays
    // out.
    if (GlobalManager* global = GlobalManager::Instance())
        global->ShowRewardedVideo(RewardCallbacks::Of([this] { OnRewardStar(); }));
}

void UIStarShop::OnRewardStar() {
    if (DataController* data = DataController::Instance()) {
        data->Data.Star = Counter::Add(data->Data.Star, starReward);
        // Saving comes before the display step, so the stars are stored even when there is no
        // UIController.
        data->SaveData();
    }
    if (UIController* ui = UIController::Instance()) ui->ShowStarsGain(starReward);
}

void UIStarShop::BindControls(const ControlLookup& control) {
    // The label is written once, at binding; a later change to `starReward` would alter the payout
    // but not this text.
    if (txtReward) txtReward->SetText("+" + std::to_string(starReward));
    control("starshop.video").onPress.AddPersistentListener([this] { WatchVideoPlusStar(); });
    control("starshop.close").onPress.AddPersistentListener([this] { Hide(); });
}

}  // namespace hoopfall
