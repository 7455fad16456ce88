#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "ui/ScreenID.h"

namespace hoopfall::platform {
class AudioClip;
}

namespace hoopfall {

class StageManager;
class UIBaseScreen;

/// Holds every screen and the shared overlay pieces, runs the start-up sequence and offers the
/// operations that switch between screens and drive the HUD.
class UIController : public platform::Component {
public:
    static UIController* Instance() { return instance_; }

    ScreenID CurrentScreenID = ScreenID::Home;
    ScreenID PreviousScreenID = ScreenID::Home;
    std::shared_ptr<platform::AudioClip> SfxButton;
    hoopfall::StageManager* StageManager = nullptr;

    UIBaseScreen* homeUI = nullptr;
    UIBaseScreen* gameUI = nullptr;
    UIBaseScreen* pauseUI = nullptr;
    UIBaseScreen* settingsUI = nullptr;
    UIBaseScreen* customizeThemeUI = nullptr;
    UIBaseScreen* rateUI = nullptr;
    UIBaseScreen* starShopUI = nullptr;
    UIBaseScreen* dailyBonusUI = nullptr;
    UIBaseScreen* spinUI = nullptr;
    UIBaseScreen* gameOverUI = nullptr;
    UIBaseScreen* unlockUI = nullptr;
    UIBaseScreen* revivalOptionUI = nullptr;

    // Screens
    void ShowHomeUI(bool showStaticBg);
    void ShowHomeUI() { ShowHomeUI(false); }
    void HideHomeUI();
    void ShowGameUI();
    void HideGameUI();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowCustomizeThemeUI();
    void HideCustomizeThemeUI();
    void ShowPauseUI();
    void HidePauseUI();
    void ShowSpinUI();
    void HideSpinUI();
    void OnResumed();
    void ShowStarShopUI();
    void ShowBackground();
    void HideBackground();
    void FadeStaticBackground(bool on);
    void ShowBorders();
    void HideBorders();

    // HUD
    void ShowScore(int score, int swishCount, bool isPerfectTap, bool isNewHiScore);
    void HideBonusText(int id);
    void ShowStarsGain(int gain);
    void ShowStarsLoss(int loss);
    void ShowReverseGravity(float duration);
    void HideReverseGravity();
    void ShowTutGroup(int id);
    void HideTutGroup(int id);
    void UpdateTutGroupPos(int id, platform::Vector3 position);

    // Revival and game over
    void ShowRevivalOption(std::function<void()> onSkip, int type);
    void OnReviveButton();
    void ShowReviveWait();
    void OnRevived();
    void ShowGameOverUI();
    void HideGameOverUI();
    /// Presents the balls one by one, 0.8 s later; the list is copied.
    void ShowUnlockUI(const std::vector<int>& listBalls);
    void ShowRateUI();
    void ShareScore();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline UIController* instance_ = nullptr;
    float coverAlpha_ = 1.0f;
};

}  // namespace hoopfall
