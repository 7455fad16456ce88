#include "ui/UIController.h"

#include "camera/RigCameraController.h"
#include "platform/TweenManager.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIBaseScreen.h"

namespace hoopfall {

void UIController::Awake() { instance_ = this; }

void UIController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIController::Start() {
    // The start-up cover fades after 0.4 s; a first launch then goes straight into the tutorial.
    auto afterCover = [this] {
        if (!GlobalManager::IsTutDone) {
            ShowGameUI();
            if (StageManager) {
                StageManager->SetUpStage();
                StageManager->StartGame();
            }
        }
    };
    if (platform::TweenManager* tweens = platform::TweenManager::Instance()) {
        tweens->To([this] { return coverAlpha_; }, [this](float a) { coverAlpha_ = a; }, 0.0f, 0.2f)
            .SetDelay(0.4f)
            .SetTarget(this, &gameObject())
            .OnComplete(afterCover);
    } else {
        afterCover();
    }
    if (GlobalManager::IsTutDone) ShowHomeUI(true);
}

void UIController::ShowHomeUI(bool showStaticBg) {
    HideBorders();
    if (showStaticBg) {
        FadeStaticBackground(true);
        if ((CurrentScreenID == ScreenID::Pause || CurrentScreenID == ScreenID::GameOver) && dailyBonusUI)
            dailyBonusUI->Show();
    }
    if (homeUI) homeUI->Show();
    if (RigCameraController* camera = RigCameraController::Instance()) camera->DoLight(false);
}

void UIController::HideHomeUI() {
    if (homeUI) homeUI->Hide();
}

void UIController::ShowGameUI() {
    ShowBorders();
    HideBackground();
    if (homeUI) homeUI->Hide();
    if (gameUI) gameUI->Show();
    FadeStaticBackground(false);
    if (RigCameraController* camera = RigCameraController::Instance()) camera->DoLight(true);
}

void UIController::HideGameUI() {
    if (gameUI) gameUI->Hide();
}

void UIController::ShowSettingsUI() {
    if (settingsUI) settingsUI->Show();
}
void UIController::HideSettingsUI() {
    if (settingsUI) settingsUI->Hide();
}
void UIController::ShowCustomizeThemeUI() {
    if (customizeThemeUI) customizeThemeUI->Show();
}
void UIController::HideCustomizeThemeUI() {
    if (customizeThemeUI) customizeThemeUI->Hide();
    HideBackground();
}

void UIController::ShowPauseUI() {
    CurrentScreenID = ScreenID::Pause;
    ShowBackground();
    if (pauseUI) pauseUI->Show();
}

void UIController::HidePauseUI() {
    HideBackground();
    if (pauseUI) pauseUI->Hide();
}

void UIController::ShowSpinUI() {
    if (RigCameraController* camera = RigCameraController::Instance()) camera->DoBlur(true);
    if (spinUI) spinUI->Show();
}

void UIController::HideSpinUI() {
    if (spinUI) spinUI->Hide();
}

void UIController::OnResumed() {}
void UIController::ShowStarShopUI() {
    if (starShopUI) starShopUI->Show();
}
void UIController::ShowBackground() {}
void UIController::HideBackground() {}
void UIController::FadeStaticBackground(bool) {}
void UIController::ShowBorders() {}
void UIController::HideBorders() {}

void UIController::ShowScore(int, int, bool, bool) {}
void UIController::HideBonusText(int) {}
void UIController::ShowStarsGain(int) {}
void UIController::ShowStarsLoss(int) {}
void UIController::ShowReverseGravity(float) {}
void UIController::HideReverseGravity() {}
void UIController::ShowTutGroup(int) {}
void UIController::HideTutGroup(int) {}
void UIController::UpdateTutGroupPos(int, platform::Vector3) {}

void UIController::ShowRevivalOption(std::function<void()>, int) {}
void UIController::OnReviveButton() {}
void UIController::ShowReviveWait() {}
void UIController::OnRevived() {}
void UIController::ShowGameOverUI() {}
void UIController::HideGameOverUI() {}
void UIController::ShowUnlockUI(const std::vector<int>&) {}
void UIController::ShowRateUI() {
    if (rateUI) rateUI->Show();
}
void UIController::ShareScore() {
    if (GlobalManager* global = GlobalManager::Instance()) global->ShareScore(nullptr);
}

}  // namespace hoopfall
