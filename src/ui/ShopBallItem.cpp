/*
 * Draws one shop entry from its catalogue data and the saved choice, and forwards taps to the
 * shop. SetUp remembers the entry and rebuilds the whole look, so Refresh can repeat it after the
 * selection or the unlock state has changed.
 */
#include "ui/ShopBallItem.h"

#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TweenShortcuts.h"
#include "progress/BallData.h"
#include "progress/DataController.h"
#include "ui/UIThemeCustomize.h"

namespace hoopfall {

using namespace platform;

void ShopBallItem::SetUp(BallData& data) {
    data_ = &data;
    // An item can be set up repeatedly, so marks, spin and rotation from its previous state are
    // cleared before the new state is applied.
    for (GameObject* mark : {missionIcon, starIcon, videoIcon})
        if (mark) mark->SetActive(false);
    const DataController* saved = DataController::Instance();
    const bool selected = saved && data.ID == saved->Data.BallID;
    if (imgState) imgState->SetSprite(stateSprites[selected ? 1 : 0]);
    if (animSpin) animSpin->Stop();
    if (avatar) avatar->transform().SetLocalEulerAngles({0, 0, 0});

    auto show = [](GameObject* mark) {
        if (mark) mark->SetActive(true);
    };
    std::string caption;
    std::shared_ptr<Sprite> picture = data.AvatarSprite;
    // Being unlocked comes first: the unlock condition and its mark matter only while the ball is
    // locked.
    if (data.IsUnlocked()) {
        caption = selected ? "USING" : "USE";
        if (selected && animSpin) animSpin->Play("Spin");
    } else {
        switch (data.UnlockBy) {
            case UnlockConditions::Star:
                show(starIcon);
                caption = std::to_string(data.UCTotal);
                picture = unknownSprite;
                break;
            case UnlockConditions::VideoReward:
                show(videoIcon);
                // Shows progress: a UCCurrent of 2 and a UCTotal of 5 read "2/5".
                caption = std::to_string(data.UCCurrent) + "/" + std::to_string(data.UCTotal);
                picture = unknownSprite;
                break;
            // These three share one mark and caption and, unlike star and video balls, keep the
            // ball's own picture.
            case UnlockConditions::Mission:
            case UnlockConditions::DailyLogin:
            case UnlockConditions::Spin:
                show(missionIcon);
                caption = "MISSION";
                break;
        }
    }
    if (txtLabel) txtLabel->SetText(caption);
    if (avatar) avatar->SetSprite(std::move(picture));
}

void ShopBallItem::Refresh() {
    if (data_) SetUp(*data_);
}

void ShopBallItem::OnSelect() {
    if (Shop) Shop->OnBallSelect(*this);
}

void ShopBallItem::OnUnlocked() {
    if (!avatar) return;
    Transform* picture = &avatar->transform();
    // The settling tween starts only when the swell completes, so the two never pull the scale in
    // opposite directions.
    Tweens::Scale(*picture, 1.2f, 0.2f).SetUpdate(true).OnComplete([picture] {
        Tweens::Scale(*picture, 1.0f, 0.3f);
    });
}

}  // namespace hoopfall
