/*
 * Sorts pointer events into taps and drags. OnPointerDown clears the flags of the previous touch,
 * OnDrag sets them from the distance to the press point, and OnPointerClick reads them to decide
 * whether onPress fires. The two Animate helpers move a control's picture down and back, handing
 * the resting height from one to the other through pressedY.
 */
#include "ui/UIBaseInteractive.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

namespace hoopfall {

using namespace platform;

namespace {
// Completing the tweens, not just stopping them, puts a half-done release at its end, so
// AnimatePress then reads the true resting height. Otherwise quick presses would make the picture
// creep downwards.
void CompleteTweensOf(Image& avatar) {
    if (TweenManager* tweens = TweenManager::Instance()) {
        tweens->KillTweensOf(&avatar, true);
        tweens->KillTweensOf(&avatar.transform(), true);
    }
}
}  // namespace

void UIBaseInteractive::AnimatePress(Image& avatar, Color tint, float& pressedY) {
    CompleteTweensOf(avatar);
    Transform& t = avatar.transform();
    pressedY = t.localPosition().y;
    GraphicTweens::Color(avatar, tint, 0.1f).SetUpdate(true);
    // Relative to the current height: a picture resting at 20 ends at 15, and pressedY keeps the
    // 20 for the release.
    Tweens::LocalMoveY(t, -5.0f, 0.1f).SetRelative().SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Scale(t, 0.98f, 0.1f).SetEase(Ease::Linear).SetUpdate(true);
}

void UIBaseInteractive::AnimateRelease(Image& avatar, Color tint, float pressedY) {
    CompleteTweensOf(avatar);
    Transform& t = avatar.transform();
    GraphicTweens::Color(avatar, tint, 0.1f).SetUpdate(true);
    Tweens::LocalMoveY(t, pressedY, 0.1f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Scale(t, 1.0f, 0.1f).SetEase(Ease::Linear).SetUpdate(true);
}

void UIBaseInteractive::OnPointerDown(const PointerEventData&) {
    isDragged = false;
    currentDragFinished = false;
    onFingerDown.Invoke();
}

void UIBaseInteractive::OnPointerUp(const PointerEventData&) {
    onFingerUp.Invoke();
}

void UIBaseInteractive::OnDrag(const PointerEventData& eventData) {
    dragX = std::fabs(eventData.position.x - eventData.pressPosition.x);
    dragY = std::fabs(eventData.position.y - eventData.pressPosition.y);
    // Worked out again on each drag event, so a finger that comes back within both thresholds
    // counts as a tap again. currentDragFinished, in contrast, stays set until the next press.
    isDragged = dragX >= maxPressThresholdX || dragY >= maxPressThresholdY;
    if (!currentDragFinished && (dragX > maxDragThresholdX || dragY > maxDragThresholdY)) {
        currentDragFinished = true;
        // OnPointerUp fires the same event without checking the flag, so listeners must cope with
        // a second call when the finger lifts.
        onFingerUp.Invoke();
    }
    if (draggableRoot) draggableRoot->OnDrag(eventData);
}

void UIBaseInteractive::OnBeginDrag(const PointerEventData& eventData) {
    if (draggableRoot) draggableRoot->OnBeginDrag(eventData);
    if (rootOnBeginDrag) rootOnBeginDrag(eventData);
}

void UIBaseInteractive::OnEndDrag(const PointerEventData& eventData) {
    if (draggableRoot) draggableRoot->OnEndDrag(eventData);
    if (rootOnEndDrag) rootOnEndDrag(eventData);
}

void UIBaseInteractive::OnPointerClick(const PointerEventData&) {
    if (!isTapped && !isDragged) onPress.Invoke();
    if (IsOneTimeInteractable) isTapped = true;
}

}  // namespace hoopfall
