/*
 * Presents unlocked balls one at a time from the front of ListBalls. SetUp picks the ball and
 * fills in the picture and sentence, while Show only opens the screen and plays the burst, so
 * SetUp has to come first. OnEquip relies on the ID that SetUp left.
 */
#include "ui/UIUnlock.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "player/PlayerController.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIBurst.h"

namespace hoopfall {

void UIUnlock::SetUp() {
    // An empty list leaves the previous ball and its ID in place.
    if (ListBalls.empty()) return;
    ID = ListBalls.front();
    ListBalls.erase(ListBalls.begin());
    const AssetController* catalogue = AssetController::Instance();
    if (!catalogue || !catalogue->Contains(ID)) return;
    const BallData& ball = catalogue->ListBallData[static_cast<size_t>(ID)];
    if (imgAvatar) imgAvatar->SetSprite(ball.AvatarSprite);
    if (txtContent) txtContent->SetText(ball.UCDesc);
}

void UIUnlock::Show() {
    UIBaseScreen::Show();
    if (eStar) eStar->Play();
}

void UIUnlock::OnEquip() {
    if (DataController* data = DataController::Instance()) {
        // Written before the avatar update and the save, so both work with the new ball.
        data->Data.BallID = ID;
        if (PlayerController* ball = PlayerController::Instance()) ball->UpdateAvatar();
        data->SaveData();
    }
    Hide();
}

void UIUnlock::BindControls(const ControlLookup& control) {
    control("unlock.equip").onPress.AddPersistentListener([this] { OnEquip(); });
    control("unlock.close").onPress.AddPersistentListener([this] { Hide(); });
}

}  // namespace hoopfall
