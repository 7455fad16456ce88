/*
 * Animates a button between a resting and a pressed look. Start records the resting picture,
 * colour and height; release and ResetState both return to those values, so they must be captured
 * before either runs.
 */
#include "ui/UISimpleButton.h"

#include "audio/SoundController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/TweenManager.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;

void UISimpleButton::Start() {
    if (!avatar) avatar = GetComponent<Image>();
    if (avatar) {
        spriteNormal = avatar->sprite();
        StartColor = avatar->color();
        pressedY = avatar->transform().localPosition().y;
    }
    // Without a pressed picture of its own, the button keeps its normal one while down.
    if (!spritePressed) spritePressed = spriteNormal;
    started_ = true;
    onFingerDown.AddListener([this] { OnPressAnimation(); });
    onFingerUp.AddListener([this] { OnReleaseAnimation(); });
}

void UISimpleButton::OnPressAnimation() {
    if (avatar) {
        avatar->SetSprite(spritePressed);
        AnimatePress(*avatar, pressedColor(), pressedY);
    }
    // Tested after the animation, so a silent button still moves.
    if (!soundOn) return;
    UIController* ui = UIController::Instance();
    if (SoundController* sound = SoundController::Instance(); sound && ui)
        sound->PlaySingle(ui->SfxButton, 1.0f, false, 1.0f);
}

void UISimpleButton::OnReleaseAnimation() {
    if (!avatar) return;
    avatar->SetSprite(spriteNormal);
    AnimateRelease(*avatar, StartColor, pressedY);
}

void UISimpleButton::ResetState() {
    // Before Start the resting values are only defaults and would overwrite the real look.
    if (!avatar || !started_) return;
    if (TweenManager* tweens = TweenManager::Instance()) {
        // Colour and transform tweens have separate targets; one left running would overwrite the
        // values set below.
        tweens->KillTweensOf(avatar);
        tweens->KillTweensOf(&avatar->transform());
    }
    avatar->SetSprite(spriteNormal);
    avatar->SetColor(StartColor);
    Transform& t = avatar->transform();
    t.SetLocalPosition({t.localPosition().x, pressedY, 0.0f});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace hoopfall
