/*
 * Shows one dealt prize on the board and dims or restores it. SetUp stores the prize for the owner
 * to read when the slot wins, then sizes and places the picture from a resting height that is
 * recorded once, before the first move.
 */
#include "rewards/SpinItem.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "progress/AssetController.h"

namespace hoopfall {

using namespace platform;

void SpinItem::Awake() {
    RecordOrigin();
}

void SpinItem::RecordOrigin() {
    // SetUp may come before Awake, so both call this and the flag lets the first one win; reading
    // the height again after a ball was shown would take the lowered position for the resting one.
    if (isAvatarSetUp || !avatar) return;
    originY = avatar->transform().localPosition().y;
    isAvatarSetUp = true;
}

void SpinItem::SetUp(const SpinItemData& data, std::shared_ptr<Sprite> starSprite) {
    RecordOrigin();
    Data = data;
    ShowAmount(txtItemName, data.IsBall() ? std::string() : std::to_string(data.Value),
               data.IsBall(), false);
    if (!avatar) return;
    std::shared_ptr<Sprite> picture = std::move(starSprite);
    if (data.IsBall()) {
        const AssetController* catalogue = AssetController::Instance();
        // No catalogue, or an id past its pictures, leaves the picture empty.
        picture = catalogue && static_cast<size_t>(data.ID) < catalogue->BallSprites.size()
                      ? catalogue->BallSprites[static_cast<size_t>(data.ID)]
                      : nullptr;
    }
    avatar->SetSprite(std::move(picture));
    RectTransform& rect = RectTransform::Require(avatar->gameObject());
    rect.SetSizeDelta(data.IsBall() ? Vector2{100.0f, 232.0f} : Vector2{231.0f, 232.0f});
    const Vector3 p = avatar->transform().localPosition();
    avatar->transform().SetLocalPosition({p.x, data.IsBall() ? originY - 25.0f : originY, p.z});
}

void SpinItem::FadeOut() {
    FadeTo(0.3f);
}

void SpinItem::FadeIn() {
    FadeTo(1.0f);
}

void SpinItem::FadeTo(float alpha) {
    if (avatar) GraphicTweens::Fade(*avatar, alpha, 0.3f).SetUpdate(true);
    if (txtItemName) GraphicTweens::Fade(*txtItemName, alpha, 0.3f).SetUpdate(true);
}

}  // namespace hoopfall
