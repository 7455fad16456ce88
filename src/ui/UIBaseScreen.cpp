/*
 * Opens and closes a screen with tweens that ignore the game's time scale. Show records the screen
 * in UIController, activates its objects and then tweens contents and title in. Hide refuses
 * presses first, then deactivates the object, at once or, for a zoomed screen, when the scale
 * tween completes.
 */
#include "ui/UIBaseScreen.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/RectTransform.h"
#include "platform/TweenShortcuts.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;

void UIBaseScreen::Show() {
    if (UIController* ui = UIController::Instance()) {
        ui->PreviousScreenID = ui->CurrentScreenID;
        ui->CurrentScreenID = screenID;
    }
    gameObject().SetActive(true);
    if (content) {
        content->gameObject().SetActive(true);
        content->SetBlocksRaycasts(true);
        GraphicTweens::Fade(*content, 1.0f, 0.15f).SetUpdate(true);
    }
    if (titleBg) {
        // Put back at the offset on each opening, so the bar slides in even if its last tween
        // ended elsewhere.
        titleBg->SetAnchoredPosition({0.0f, kTitleOffsetY});
        GraphicTweens::AnchorPosY(*titleBg, 0.0f, 0.2f).SetUpdate(true);
    }
    if (tweenType == ScreenTween::Zoom && content) {
        content->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        Tweens::Scale(content->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack).SetUpdate(true);
    }
}

void UIBaseScreen::Hide() {
    if (content) content->SetBlocksRaycasts(false);
    if (titleBg) GraphicTweens::AnchorPosY(*titleBg, kTitleOffsetY, 0.2f).SetUpdate(true);
    if (tweenType == ScreenTween::Zoom && content) {
        GraphicTweens::Fade(*content, 0.0f, 0.2f).SetUpdate(true);
        Tweens::Scale(content->transform(), 0.5f, 0.2f)
            .SetEase(Ease::InBack)
            .SetUpdate(true)
            .OnComplete([this] {
                // Deactivation comes before the callback, so a callback that calls Show on this
                // same screen leaves it active.
                gameObject().SetActive(false);
                // The callback may replace or clear itself, so call a copy.
                if (std::function<void()> call = onHidden) call();
            });
        return;
    }
    // Left clear so that the fade in the next Show starts from zero.
    if (content) content->SetAlpha(0.0f);
    gameObject().SetActive(false);
}

}  // namespace hoopfall
