#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"
#include "ui/ControlLookup.h"
#include "ui/ScreenID.h"

namespace hoopfall::platform {
class Animator;
class AudioClip;
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class DigitalClock;
class RevivalOptionUI;
class ScorePop;
class ScreenFlash;
class StarFlight;
class StreakLabel;
class StageManager;
class UIBaseScreen;
class UIGame;
class UIHome;
class UIShopScreen;
class UIUnlock;

/// Holds every screen and the shared overlay pieces, runs the start-up sequence and offers the
/// operations that switch between screens and drive the HUD. Screen references the scene does
/// not set are skipped.
class UIController : public platform::Component {
  public:
    static UIController* Instance() { return instance_; }

    /// The screen opened last.
    ScreenID CurrentScreenID = ScreenID::Home;
    /// What CurrentScreenID was before the last screen opened.
    ScreenID PreviousScreenID = ScreenID::Home;
    /// The click the buttons play.
    std::shared_ptr<platform::AudioClip> SfxButton;
    hoopfall::StageManager* StageManager = nullptr;

    /// The shaft's side pieces shown during play.
    std::vector<platform::Transform*> borders;
    /// Full-screen start-up cover.
    platform::Image* cover = nullptr;
    /// Full-screen dim layer behind pop-up screens.
    platform::Image* background = nullptr;
    /// The home screen's backdrop, drawn in the stage's world.
    platform::SpriteRenderer* staticBackground = nullptr;

    UIHome* homeUI = nullptr;
    UIGame* gameUI = nullptr;
    UIBaseScreen* pauseUI = nullptr;
    UIBaseScreen* settingsUI = nullptr;
    /// The ball shop; may be missing.
    UIShopScreen* customizeThemeUI = nullptr;
    UIBaseScreen* rateUI = nullptr;
    UIBaseScreen* starShopUI = nullptr;
    UIBaseScreen* dailyBonusUI = nullptr;
    UIBaseScreen* spinUI = nullptr;
    UIBaseScreen* gameOverUI = nullptr;
    UIUnlock* unlockUI = nullptr;
    RevivalOptionUI* revivalOptionUI = nullptr;
    /// The tap-to-resume overlay shown after the prize board closes.
    platform::GameObject* resumeWait = nullptr;
    /// The revive-wait overlay.
    platform::Image* reviveWait = nullptr;
    /// What the revive-wait overlay says; shown with the overlay after the tutorial only, so a
    /// tutorial revive stays fully transparent.
    platform::CanvasGroup* reviveWaitHint = nullptr;

    // HUD pieces
    platform::Text* txtScore = nullptr;
    /// The swish label's text: "+" and the swish count.
    platform::Text* txtSwishCount = nullptr;
    platform::Animator* swishAnim = nullptr;
    platform::Animator* comboAnim = nullptr;
    platform::Animator* hiScoreAnim = nullptr;
    /// 0 the swish label, 1 the perfect-hop label, 2 the new-best label.
    std::vector<platform::GameObject*> bonusTexts;
    /// Every star counter of the screens.
    std::vector<platform::Text*> txtStars;
    DigitalClock* reverseGravityClock = nullptr;
    platform::GameObject* reverseGravityText = nullptr;
    /// The tutorial's hint groups by hint index; entries may be empty.
    std::vector<platform::CanvasGroup*> tutGroups;
    /// Feedback on the HUD, each optional: the score's pop, the swish label's growth with the
    /// streak, the full-screen flash and the stars that fly to the counter.
    ScorePop* scorePop = nullptr;
    StreakLabel* streakLabel = nullptr;
    ScreenFlash* screenFlash = nullptr;
    StarFlight* starFlight = nullptr;
    /// A flash over the play when the ball bursts.
    void FlashDeath();
    /// A star flying from the stage point `world` to the HUD's counter.
    void FlyStar(platform::Vector3 world);

    // Screens
    void ShowHomeUI(bool showStaticBg);
    /// ShowHomeUI(false): the ball shop's back action.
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
    /// The dim layer on, black at alpha 0.5.
    void ShowBackground();
    /// The dim layer off, black at alpha 0.
    void HideBackground();
    /// Fades the home backdrop in or out in 0.2 s of game time.
    void FadeStaticBackground(bool on);
    void ShowBorders();
    void HideBorders();

    // HUD
    /// Writes the score and pops the bonus labels the pass earned.
    void ShowScore(int score, int swishCount, bool isPerfectTap, bool isNewHiScore);
    void HideBonusText(int id);
    /// Counts every visible star counter up to the balance (the caller already added `gain`).
    void ShowStarsGain(int gain);
    /// Counts every star counter down to the balance (the caller already took `loss`).
    void ShowStarsLoss(int loss);
    void ShowReverseGravity(float duration);
    void HideReverseGravity();
    void ShowTutGroup(int id);
    void HideTutGroup(int id);
    /// Puts hint group `id` over the stage's world point `position`, keeping its own z.
    void UpdateTutGroupPos(int id, platform::Vector3 position);

    // Revival and game over
    void ShowRevivalOption(std::function<void()> onSkip, int type);
    void OnReviveButton();
    void ShowReviveWait();
    void OnRevived();
    void ShowGameOverUI();
    platform::Routine CoShowGameOverUI();
    void HideGameOverUI();
    /// Presents the balls one by one, 0.8 s later; the list is copied.
    void ShowUnlockUI(const std::vector<int>& listBalls);
    platform::Routine CoShowUnlockUI(std::vector<int> listBalls);

    // Rate prompt
    void ShowRateUI();
    /// Opens the store page and remembers for good that the player rated.
    void OnRateUs();
    /// Counts one more decline of the rate prompt.
    void OnCancelRateUs();
    void ShareScore();

    /// Wires the overlays' controls (the revive and resume taps), once the screens are built.
    void BindControls(const ControlLookup& control);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void AfterCover();
    platform::CanvasGroup* TutGroup(int id) const;
    static void PlayZoom(platform::Animator* anim);

    static inline UIController* instance_ = nullptr;
    float coverAlpha_ = 1.0f;
    /// The score the HUD shows, to tell what a pass was worth.
    int shownScore_ = 0;
};

}  // namespace hoopfall
