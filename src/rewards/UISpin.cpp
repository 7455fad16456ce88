/*
 * Plays the prize board from opening to close. Show refreshes the winnable balls, deals the slots
 * and reveals the spin button; Spin fixes the number of moves before the highlight starts,
 * CoDoSpin steps through them, and OnSpinComplete pays the slot it lands on. SpinAgain removes
 * that slot and spins once more, after which the board closes itself. `spinnableIndexes` holds the
 * slots still in play and `spinResult` the slot last won; both carry over from the first turn to
 * the second and are reset by Show.
 */
#include "rewards/UISpin.h"

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "platform/AudioClip.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TweenShortcuts.h"
#include "progress/AssetController.h"
#include "progress/Counter.h"
#include "progress/DataController.h"
#include "rewards/SpinDeal.h"
#include "rewards/SpinItem.h"
#include "rewards/SpinTiming.h"
#include "services/RewardCallbacks.h"
#include "stage/GlobalManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIBurst.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;

void UISpin::RefreshRewardableBalls() {
    const AssetController* catalogue = AssetController::Instance();
    const DataController* data = DataController::Instance();
    if (!catalogue || !data) return;
    SpinDeal::RefreshRewardableBalls(listSpinnableBalls, catalogue->ListBallData, data->Data);
}

void UISpin::SetUp() {
    const auto deal = SpinDeal::Deal(listSpinnableBalls ? *listSpinnableBalls : std::vector<int>{});
    for (size_t i = 0; i < spinItems.size(); ++i)
        if (spinItems[i]) spinItems[i]->SetUp(deal[i], starSprite);
}

void UISpin::MoveSelectTo(int slot) {
    if (!select || slot < 0 || static_cast<size_t>(slot) >= spinItems.size() ||
        !spinItems[static_cast<size_t>(slot)])
        return;
    select->transform().SetPosition(spinItems[static_cast<size_t>(slot)]->transform().position());
}

void UISpin::Show() {
    // The refresh has to precede the deal, or a ball gained since the last opening could be dealt
    // again.
    RefreshRewardableBalls();
    SetUp();
    if (const DataController* data = DataController::Instance())
        if (txtStar) txtStar->SetText(std::to_string(data->Data.Star));
    UIBaseScreen::Show();
    MoveSelectTo(0);
    spinResult = 0;
    isSpinnedAgain = false;
    stepTimes_.clear();
    for (CanvasGroup* button : {btnSpin, btnAgain}) {
        if (!button) continue;
        button->SetBlocksRaycasts(false);
        button->SetAlpha(0.0f);
        button->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    spinnableIndexes.clear();
    for (size_t i = 0; i < spinItems.size(); ++i) {
        spinnableIndexes.push_back(static_cast<int>(i));
        SpinItem* slot = spinItems[i];
        if (!slot) continue;
        slot->FadeIn();
        slot->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
        Tweens::Scale(slot->transform(), 1.0f, 0.3f)
            .SetEase(Ease::OutBack)
            .SetDelay(static_cast<float>(i) * 0.05f)
            .SetUpdate(true);
    }
    if (btnSpin) ShowButton(*btnSpin);
}

// Presses are let through when the scaling ends, 0.4 s after the call (0.2 of delay, 0.2 of
// growth), so a half-shown button cannot be pressed. The group must outlive the tween, which keeps
// a pointer to it.
void UISpin::ShowButton(CanvasGroup& button) {
    button.SetBlocksRaycasts(false);
    button.SetAlpha(0.0f);
    button.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    button.gameObject().SetActive(true);
    GraphicTweens::Fade(button, 1.0f, 0.1f).SetDelay(0.2f).SetUpdate(true);
    CanvasGroup* group = &button;
    Tweens::Scale(button.transform(), 1.0f, 0.2f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2f)
        .SetUpdate(true)
        .OnComplete([group] { group->SetBlocksRaycasts(true); });
}

void UISpin::HideButton(CanvasGroup* button) {
    if (button) button->gameObject().SetActive(false);
}

void UISpin::Hide() {
    UIBaseScreen::Hide();
    // A pending automatic close must not outlive this opening and shut the next one.
    StopRoutine("CoAutoHide");
    if (RigCameraController* camera = RigCameraController::Instance()) camera->DoBlur(false);
}

void UISpin::Spin() {
    if (spinnableIndexes.empty()) return;
    // The last turn leaves its final step time here, so it is set back before the timing is
    // derived from it.
    delay = SpinTiming::kStartDelay;
    if (content) content->SetBlocksRaycasts(false);
    HideButton(btnSpin);
    HideButton(btnAgain);
    const int n = static_cast<int>(spinnableIndexes.size());
    const int r = Random::Range(0, n);
    // With four slots, five laps and a draw of 2, a first turn makes 22 moves, and 22 modulo 4
    // lands on entry 2. In a later turn `spinResult` only shifts the count; each remaining entry
    // is still reached by exactly one draw.
    const int result = SpinTiming::Moves(r, numLaps, n, spinResult);
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySingle(sfxSpin, 1.0f, false, 1.0f);
    // The timing follows the clip whether or not it is heard; without one it assumes the usual
    // length.
    const float clipLength = sfxSpin ? sfxSpin->length() : SpinTiming::kFallbackClipLength;
    const float delayReduce = SpinTiming::DelayReduce(delay, result, clipLength);
    stepTimes_.clear();
    stepTimes_.reserve(static_cast<size_t>(result) + 1);
    StartRoutine("CoDoSpin", CoDoSpin(0, result, delayReduce));
}

Routine UISpin::CoDoSpin(int currentItem, int result, float delayReduce) {
    const int n = static_cast<int>(spinnableIndexes.size());
    for (;;) {
        currentItem += 1;
        // The count rises before the test, so moves 1 to `result` are made and the last one gets
        // its full wait before the prize is paid.
        if (currentItem >= result + 1) {
            OnSpinComplete(result);
            co_return;
        }
        if (select) {
            Image* frame = select;
            const int slot = spinnableIndexes[static_cast<size_t>(currentItem % n)];
            GraphicTweens::Fade(*frame, 0.0f, std::max(0.0f, delay * 0.5f))
                .SetUpdate(true)
                .OnComplete([this, frame, slot] {
                    MoveSelectTo(slot);
                    GraphicTweens::Fade(*frame, 1.0f, std::max(0.0f, delay * 0.5f)).SetUpdate(true);
                });
        }
        // With a positive change and 22 moves, the step time shrinks after moves 1 to 10 and grows
        // after 11 to 22. A long turn can take it below zero, hence the clamps where it serves as
        // a duration.
        delay = SpinTiming::NextDelay(delay, currentItem, result, delayReduce);
        stepTimes_.push_back(delay);
        co_await WaitForSecondsRealtime{std::max(0.0f, delay)};
    }
}

void UISpin::OnSpinComplete(int result) {
    if (content) content->SetBlocksRaycasts(true);
    // Just one extra turn is offered: the second ends in the timed close instead of the button.
    if (isSpinnedAgain) {
        HideButton(btnAgain);
        StartRoutine("CoAutoHide", CoAutoHide());
    } else if (btnAgain) {
        ShowButton(*btnAgain);
    }
    const int n = static_cast<int>(spinnableIndexes.size());
    // `result` picks a position in the list, which can differ from the slot number once a slot is
    // removed: with slots 0, 1 and 3 left, 23 moves give position 2, which is slot 3.
    spinResult = spinnableIndexes[static_cast<size_t>(result % n)];
    SpinItem* won = spinItems[static_cast<size_t>(spinResult)];
    if (!won) return;
    if (won->avatar) {
        Transform* picture = &won->avatar->transform();
        Tweens::LocalRotate(*picture, {0, 0, 20}, 0.3f).SetUpdate(true).OnComplete([picture] {
            Tweens::LocalRotate(*picture, {0, 0, 0}, 0.3f).SetUpdate(true);
        });
        Tweens::Scale(*picture, 1.2f, 0.2f).SetUpdate(true).OnComplete([picture] {
            Tweens::Scale(*picture, 1.0f, 0.2f).SetDelay(0.2f).SetUpdate(true);
        });
        if (effect) {
            effect->transform().SetPosition(picture->position());
            effect->Play();
        }
    }
    DataController* data = DataController::Instance();
    if (data) {
        if (!won->Data.IsBall()) {
            data->Data.Star = Counter::Add(data->Data.Star, won->Data.Value);
            data->SaveData();
            if (UIController* ui = UIController::Instance()) ui->ShowStarsGain(won->Data.Value);
        } else {
            data->Data.BallIDs.push_back(won->Data.ID);
            if (AssetController* catalogue = AssetController::Instance())
                catalogue->UnlockBall(won->Data.ID);
            data->SaveData();
            // The ball is in the save by now, so the refresh drops it from the list used for later
            // deals.
            RefreshRewardableBalls();
        }
    }
    if (SoundController* sound = SoundController::Instance())
        sound->PlaySingle(sfxSpinReward, 1.0f, false, 1.0f);
}

void UISpin::SpinAgain() {
    isSpinnedAgain = true;
    if (spinResult >= 0 && static_cast<size_t>(spinResult) < spinItems.size() &&
        spinItems[static_cast<size_t>(spinResult)])
        spinItems[static_cast<size_t>(spinResult)]->FadeOut();
    // Removes by slot number, so the won slot cannot come up again until Show refills the list.
    // This happens before the video, and the callback then spins over what is left.
    std::erase(spinnableIndexes, spinResult);
    if (GlobalManager* global = GlobalManager::Instance())
        global->ShowRewardedVideo(RewardCallbacks::Of([this] { Spin(); }));
}

Routine UISpin::CoAutoHide() {
    co_await WaitForSecondsRealtime{1.0f};
    // Closes through the controller, as the close button does, not by calling Hide directly.
    if (UIController* ui = UIController::Instance()) ui->HideSpinUI();
}

void UISpin::BindControls(const ControlLookup& control) {
    control("spin.spin").onPress.AddPersistentListener([this] { Spin(); });
    control("spin.again").onPress.AddPersistentListener([this] { SpinAgain(); });
    control("spin.close").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->HideSpinUI();
    });
}

}  // namespace hoopfall
