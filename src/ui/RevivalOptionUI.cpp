/*
 * Runs a timed offer. Show stores the skip action, starts the ring's tween and schedules the skip
 * control; when the ring empties, the stored action runs. Hide takes all of this back, and Update
 * calls it once the switch object is active. The two bound controls bypass the stored action and
 * call the stage manager directly.
 */
#include "ui/RevivalOptionUI.h"

#include "audio/SoundController.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/TweenManager.h"
#include "stage/StageManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UISimpleButton.h"

namespace hoopfall {

using namespace platform;

void RevivalOptionUI::Show(std::function<void()> onSkip, int type) {
    callback = std::move(onSkip);
    gameObject().SetActive(true);
    if (imgRevivalOption) {
        imgRevivalOption->SetFillAmount(1.0f);
        // Ends a countdown left by an earlier Show, so two tweens never drive the same ring.
        StopRing();
    }
    SoundController* sound = SoundController::Instance();
    waitSource = sound ? sound->PlaySingle(sfxWait, 1.0f, false, 1.0f) : nullptr;
    // Without a ring image no countdown starts, and the stored action is not run from here.
    if (imgRevivalOption) {
        GraphicTweens::Fill(*imgRevivalOption, 0.0f, kCountdownSeconds)
            .SetEase(Ease::Linear)
            .OnComplete([this] {
                // The member is read when the ring empties, not when the tween is made, so
                // clearing it in Hide also disarms the countdown.
                if (callback) callback();
            });
    }
    // Any other type leaves both layouts as they were.
    if (type == 0 || type == 1) {
        for (GameObject* o : group0)
            if (o) o->SetActive(type == 0);
        for (GameObject* o : group1)
            if (o) o->SetActive(type == 1);
    }
    Invoke(
        "ShowButtonSkip", [this] { ShowButtonSkip(); }, kSkipDelaySeconds);
}

void RevivalOptionUI::Update() {
    if (switchObject && switchObject->activeInHierarchy()) Hide();
}

void RevivalOptionUI::StopRing() {
    if (TweenManager* tweens = TweenManager::Instance(); tweens && imgRevivalOption)
        tweens->KillTweensOf(imgRevivalOption);
}

void RevivalOptionUI::ResetButtons() {
    for (UISimpleButton* b : buttons)
        if (b) b->ResetState();
}

void RevivalOptionUI::Hide() {
    callback = nullptr;
    StopRing();
    // The name must match the one Show passes to Invoke, or the skip control could still be
    // activated after closing.
    CancelInvoke("ShowButtonSkip");
    ResetButtons();
    if (btnSkip) btnSkip->SetActive(false);
    gameObject().SetActive(false);
    if (waitSource) {
        waitSource->Stop();
        waitSource = nullptr;
    }
}

void RevivalOptionUI::ShowButtonSkip() {
    if (btnSkip) btnSkip->SetActive(true);
}

void RevivalOptionUI::ResetCountdown() {
    StopRing();
    if (imgRevivalOption) imgRevivalOption->SetFillAmount(1.0f);
    CancelInvoke("ShowButtonSkip");
    ResetButtons();
    if (btnSkip) btnSkip->SetActive(false);
    gameObject().SetActive(false);
}

void RevivalOptionUI::BindControls(const ControlLookup& control) {
    // The stage is looked up at each press, so the controls can be bound before it exists.
    control("revival.video").onPress.AddPersistentListener([] {
        if (StageManager* stage = StageManager::Instance()) stage->WatchVideoRevive();
    });
    control("revival.skip").onPress.AddPersistentListener([] {
        if (StageManager* stage = StageManager::Instance()) stage->EndGame();
    });
}

}  // namespace hoopfall
