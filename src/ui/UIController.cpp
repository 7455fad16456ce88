/*
 * Opens and closes the screens, updates the HUD and handles the overlays around pausing, revival
 * and game over. Start waits out the cover, and AfterCover then sends a player who has not done
 * the tutorial into a run. Many Show and Hide methods also switch the background, camera blur,
 * borders or music that go with a screen, so calling a screen directly leaves those behind.
 * CurrentScreenID, which UIBaseScreen::Show also writes, decides where some of them lead, so it
 * has to be read before another screen opens.
 */
#include "ui/UIController.h"

#include <string>

#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/DigitalClock.h"
#include "ui/RevivalOptionUI.h"
#include "ui/ScorePop.h"
#include "ui/ScreenFlash.h"
#include "ui/StarFlight.h"
#include "ui/StreakLabel.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIShopScreen.h"
#include "ui/UIUnlock.h"

namespace hoopfall {

using namespace platform;

namespace {

RigCameraController* Rig() {
    return RigCameraController::Instance();
}

// Reads as 0 while there is no DataController.
int StarBalance() {
    const DataController* data = DataController::Instance();
    return data ? data->Data.Star : 0;
}

/// Counts the number shown in `text` from `from` to `to` in 0.4 s of real time.
void CountStars(Text& text, int from, int to) {
    // With no tween manager the final number is set at once, so the label still ends up right.
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) {
        text.SetText(std::to_string(to));
        return;
    }
    // The count starts from this copy, whatever the label shows at the time. Values in between are
    // cut to whole numbers, so 12.7 reads as 12.
    const float start = static_cast<float>(from);
    Text* label = &text;
    tweens
        ->To([start] { return start; },
             [label](float v) { label->SetText(std::to_string(static_cast<int>(v))); },
             static_cast<float>(to), 0.4f)
        .SetUpdate(true)
        .SetTarget(label, &label->gameObject());
}

}  // namespace

void UIController::Awake() {
    instance_ = this;
}

void UIController::OnDestroy() {
    // Cleared only if it still points here, so destroying an old controller does not wipe out a
    // newer one that has already registered.
    if (instance_ == this) instance_ = nullptr;
}

// ---- Start-up -------------------------------------------------------------------------------

void UIController::Start() {
    // The cover fades on game time after 0.4 s; a first launch then goes straight into the
    // tutorial run, so no home screen is ever shown before it.
    if (cover) {
        // AfterCover comes about 0.6 s of game time after the start: the 0.4 s delay plus the 0.2
        // s fade.
        GraphicTweens::Fade(*cover, 0.0f, 0.2f).SetDelay(0.4f).OnComplete([this] { AfterCover(); });
    } else if (TweenManager* tweens = TweenManager::Instance()) {
        // With no cover picture, a tween of coverAlpha_ takes its place, so AfterCover still comes
        // after the same delay.
        tweens->To([this] { return coverAlpha_; }, [this](float a) { coverAlpha_ = a; }, 0.0f, 0.2f)
            .SetDelay(0.4f)
            .SetTarget(this, &gameObject())
            .OnComplete([this] { AfterCover(); });
    } else {
        AfterCover();
    }
    // Opened without waiting for the fade, so the home screen is already in place when the cover
    // clears. AfterCover returns early in this case and does not start a run over it.
    if (GlobalManager::IsTutDone) ShowHomeUI(true);
}

void UIController::AfterCover() {
    // A cover faded to zero would still catch presses, so it has to stop being a raycast target.
    if (cover) cover->SetRaycastTarget(false);
    if (GlobalManager::IsTutDone) return;
    ShowGameUI();
    if (StageManager) {
        StageManager->SetUpStage();
        StageManager->StartGame();
    }
}

// ---- Screens --------------------------------------------------------------------------------

void UIController::ShowHomeUI(bool showStaticBg) {
    HideBorders();
    if (showStaticBg) {
        FadeStaticBackground(true);
        // Tested before homeUI opens, because a screen's Show replaces CurrentScreenID. The daily
        // bonus therefore appears on the way home from Pause or GameOver, and not when going back
        // from the theme screen, which passes through Home.
        if ((CurrentScreenID == ScreenID::Pause || CurrentScreenID == ScreenID::GameOver) &&
            dailyBonusUI)
            dailyBonusUI->Show();
    }
    if (homeUI) homeUI->Show();
    if (RigCameraController* camera = Rig()) camera->DoLight(false);
    if (SoundController* sound = SoundController::Instance()) sound->KeepMusic(sound->homeMusic);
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
    if (RigCameraController* camera = Rig()) camera->DoLight(true);
    if (SoundController* sound = SoundController::Instance()) sound->KeepMusic(sound->playMusic);
}

void UIController::HideGameUI() {
    if (!gameUI) return;
    gameUI->Hide();
    // Balances the OnPause that ShowPauseUI may have sent, so a run left from the pause screen
    // does not leave the game UI paused.
    gameUI->OnResume();
}

void UIController::ShowSettingsUI() {
    if (settingsUI) settingsUI->Show();
}

void UIController::HideSettingsUI() {
    if (settingsUI) settingsUI->Hide();
}

void UIController::ShowCustomizeThemeUI() {
    if (!customizeThemeUI) return;
    // The way back depends on where the player came from, and must be chosen before Show below can
    // replace CurrentScreenID. From screens other than Home and Pause no back action is added
    // here.
    if (CurrentScreenID == ScreenID::Home) {
        customizeThemeUI->AddButtonBackEvent([this] { ShowHomeUI(); });
    } else if (CurrentScreenID == ScreenID::Pause) {
        // HideGameOverUI also hides the background, so ShowBackground has to come after it. It
        // cancels a pending game-over routine and the camera blur as well.
        HideGameOverUI();
        customizeThemeUI->AddButtonBackEvent([this] { ShowPauseUI(); });
        ShowBackground();
    }
    customizeThemeUI->Show();
}

void UIController::HideCustomizeThemeUI() {
    if (customizeThemeUI) customizeThemeUI->Hide();
    HideBackground();
}

void UIController::ShowPauseUI() {
    // Set here too, so HidePauseUI finds Pause even when there is no pause screen to record it.
    CurrentScreenID = ScreenID::Pause;
    ShowBackground();
    if (pauseUI) pauseUI->Show();
    if (gameUI) gameUI->OnPause();
}

void UIController::HidePauseUI() {
    HideBackground();
    if (pauseUI) pauseUI->Hide();
    // The pause screen records itself as current, so a resume finds Pause here; both mean the
    // run is what comes back.
    if (gameUI && (CurrentScreenID == ScreenID::InGame || CurrentScreenID == ScreenID::Pause))
        gameUI->OnResume();
}

void UIController::ShowSpinUI() {
    if (RigCameraController* camera = Rig()) camera->DoBlur(true);
    if (spinUI) spinUI->Show();
}

void UIController::HideSpinUI() {
    if (spinUI) spinUI->Hide();
    // The run does not go on by itself: this overlay waits for the "resumewait.tap" control, which
    // BindControls connects to the stage manager.
    if (resumeWait) resumeWait->SetActive(true);
}

void UIController::OnResumed() {
    if (resumeWait) resumeWait->SetActive(false);
}

void UIController::ShowStarShopUI() {
    if (starShopUI) starShopUI->Show();
}

void UIController::ShowBackground() {
    if (!background) return;
    background->gameObject().SetActive(true);
    // Half-clear black, which dims what is behind it without hiding it.
    background->SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
}

void UIController::HideBackground() {
    if (!background) return;
    background->gameObject().SetActive(false);
    background->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void UIController::FadeStaticBackground(bool on) {
    if (!staticBackground) return;
    SpriteRenderer* backdrop = staticBackground;
    if (on) {
        backdrop->gameObject().SetActive(true);
        GraphicTweens::Fade(*backdrop, 1.0f, 0.2f);
    } else {
        // The object stays active until the fade is over, as switching it off now would make it
        // vanish at once. The callback holds the sprite itself, not the controller.
        GraphicTweens::Fade(*backdrop, 0.0f, 0.2f).OnComplete([backdrop] {
            backdrop->gameObject().SetActive(false);
        });
    }
}

void UIController::ShowBorders() {
    TweenManager* tweens = TweenManager::Instance();
    for (Transform* border : borders) {
        if (!border) continue;
        // Ends a slide still under way before the border is activated. Otherwise the completion
        // set by HideBorders could switch the border off after it has been shown again.
        if (tweens) tweens->KillTweensOf(border);
        border->gameObject().SetActive(true);
        Tweens::LocalMoveX(*border, -0.1f, 0.3f).SetUpdate(true);
    }
}

void UIController::HideBorders() {
    TweenManager* tweens = TweenManager::Instance();
    for (Transform* border : borders) {
        if (!border) continue;
        // Two slides on one border would pull it towards different places, so the earlier one is
        // ended first.
        if (tweens) tweens->KillTweensOf(border);
        Tweens::LocalMoveX(*border, 0.0f, 0.3f).SetUpdate(true).OnComplete([border] {
            border->gameObject().SetActive(false);
        });
    }
}

// ---- HUD ------------------------------------------------------------------------------------

void UIController::PlayZoom(Animator* anim) {
    // The start time of 0 plays the animation from its beginning even if it is still running, so
    // hits in quick succession each give a visible zoom.
    if (anim) anim->Play("Zoom", 0, 0.0f);
}

void UIController::ShowScore(int score, int swishCount, bool isPerfectTap, bool isNewHiScore) {
    if (txtScore) txtScore->SetText(std::to_string(score));
    // The score passed in is a total, so the points are the difference from the last one shown: 7
    // after 5 pops 2. When a new run falls back to 0 the difference is negative and nothing pops.
    const int points = score - shownScore_;
    shownScore_ = score;
    if (scorePop) {
        // Celebrate takes the place of the points pop, so the two never play for the same score.
        if (isNewHiScore)
            scorePop->Celebrate();
        else if (points > 0)
            scorePop->Pop(points);
    }
    // Passed on even when it is 0: a broken streak must reach the label, which then stops growing
    // and tinting its text.
    if (streakLabel) streakLabel->SetCount(swishCount);
    if (isNewHiScore && screenFlash)
        screenFlash->Flash(Color::FromBytes(255, 207, 74), 0.35f, 0.8f);
    // Slot 0 is the swish label, 1 the perfect tap and 2 the high score, the same ids
    // HideBonusText takes. Missing slots give null and are skipped. One call can light up all
    // three.
    auto label = [this](size_t id) -> GameObject* {
        return id < bonusTexts.size() ? bonusTexts[id] : nullptr;
    };
    if (swishCount > 0) {
        if (GameObject* o = label(0)) o->SetActive(true);
        if (txtSwishCount) txtSwishCount->SetText("+" + std::to_string(swishCount));
        PlayZoom(swishAnim);
    }
    if (isPerfectTap) {
        if (GameObject* o = label(1)) o->SetActive(true);
        PlayZoom(comboAnim);
    }
    if (isNewHiScore) {
        if (GameObject* o = label(2)) o->SetActive(true);
        PlayZoom(hiScoreAnim);
    }
}

void UIController::FlashDeath() {
    if (screenFlash) screenFlash->Flash(Color::FromBytes(255, 236, 230), 0.45f, 0.25f);
}

void UIController::FlyStar(Vector3 world) {
    if (starFlight) starFlight->Launch(world);
}

void UIController::HideBonusText(int id) {
    if (id >= 0 && static_cast<size_t>(id) < bonusTexts.size() &&
        bonusTexts[static_cast<size_t>(id)])
        bonusTexts[static_cast<size_t>(id)]->SetActive(false);
}

// The gain must already be in the balance when this is called: with 50 stars after a gain of 5,
// the labels count from 45 to 50.
void UIController::ShowStarsGain(int gain) {
    const int star = StarBalance();
    TweenManager* tweens = TweenManager::Instance();
    for (Text* text : txtStars) {
        if (!text) continue;
        // Nobody sees a hidden label count, so it gets the final number at once and is right when
        // its screen opens.
        if (!text->gameObject().activeInHierarchy()) {
            text->SetText(std::to_string(star));
            continue;
        }
        Transform& t = text->transform();
        if (tweens) tweens->KillTweensOf(&t, true);
        Transform* pop = &t;
        // The label swells for 0.1 s, holds for 0.2 s and shrinks for 0.4 s. The count takes 0.4
        // s, so the number has settled before the label is back at rest.
        Tweens::Scale(t, 1.3f, 0.1f).SetUpdate(true).OnComplete([pop] {
            Tweens::Scale(*pop, 1.0f, 0.4f).SetDelay(0.2f).SetUpdate(true);
        });
        CountStars(*text, star - gain, star);
    }
}

// The loss must already be taken from the balance: with 40 stars after spending 10, the labels
// count from 50 down to 40.
void UIController::ShowStarsLoss(int loss) {
    const int star = StarBalance();
    for (Text* text : txtStars)
        if (text) CountStars(*text, star + loss, star);
}

void UIController::ShowReverseGravity(float duration) {
    if (reverseGravityText) reverseGravityText->SetActive(true);
    if (!reverseGravityClock) return;
    reverseGravityClock->gameObject().SetActive(true);
    // Total and direction are set before Activate, so the clock does not start with the values of
    // an earlier use.
    reverseGravityClock->TotalTimeCount = duration;
    reverseGravityClock->IsCountDown = true;
    reverseGravityClock->Activate("0", true);
}

void UIController::HideReverseGravity() {
    if (reverseGravityClock) {
        reverseGravityClock->Stop();
        reverseGravityClock->gameObject().SetActive(false);
    }
    if (reverseGravityText) reverseGravityText->SetActive(false);
}

// Gives null for an id out of range, and an empty slot reads the same, so the tutorial methods
// below need just one check.
CanvasGroup* UIController::TutGroup(int id) const {
    return id >= 0 && static_cast<size_t>(id) < tutGroups.size()
               ? tutGroups[static_cast<size_t>(id)]
               : nullptr;
}

void UIController::ShowTutGroup(int id) {
    CanvasGroup* group = TutGroup(id);
    if (!group) return;
    group->gameObject().SetActive(true);
    // Runs on game time, unlike the border slides, so the hint does not fade in while the game's
    // time stands still.
    GraphicTweens::Fade(*group, 1.0f, 0.5f);
}

void UIController::HideTutGroup(int id) {
    CanvasGroup* group = TutGroup(id);
    if (!group) return;
    // The group is switched off only once it is clear; doing it now would cut the fade short.
    GraphicTweens::Fade(*group, 0.0f, 0.25f).OnComplete([group] {
        group->gameObject().SetActive(false);
    });
}

void UIController::UpdateTutGroupPos(int id, Vector3 position) {
    CanvasGroup* group = TutGroup(id);
    if (!group) return;
    // The hints live on the canvas, whose space is not the stage's: go through the screen.
    const GlobalManager* global = GlobalManager::Instance();
    const RectTransform* rect = group->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    Transform* parent = group->transform().parent();
    if (!global || !global->StageCamera || !canvas || !parent) return;
    const Vector2 screen = global->StageCamera->WorldToScreenPoint({position.x, position.y, 0.0f});
    Vector2 local;
    // Converted into the parent's space because SetLocalPosition below is relative to the parent.
    // When the conversion fails, the hint stays where it was.
    if (!canvas->ScreenToLocal(*parent, screen, local)) return;
    // The conversion yields just x and y, so the hint's own depth is carried over.
    const float z = group->transform().localPosition().z;
    group->transform().SetLocalPosition({local.x, local.y, z});
}

// ---- Revival and game over ------------------------------------------------------------------

void UIController::ShowRevivalOption(std::function<void()> onSkip, int type) {
    ShowBackground();
    if (revivalOptionUI) revivalOptionUI->Show(std::move(onSkip), type);
    if (RigCameraController* camera = Rig()) camera->DoBlur(true);
}

// Undoes the three things ShowRevivalOption set up: background, panel and blur. A change to one
// method needs the matching change in the other.
void UIController::OnReviveButton() {
    HideBackground();
    if (revivalOptionUI) revivalOptionUI->Hide();
    if (RigCameraController* camera = Rig()) camera->DoBlur(false);
}

void UIController::ShowReviveWait() {
    if (!reviveWait) return;
    reviveWait->gameObject().SetActive(true);
    // Before the tutorial is done the overlay is fully clear and its hint invisible, but the
    // object is still activated.
    reviveWait->SetColor(Color(0.0f, 0.0f, 0.0f, GlobalManager::IsTutDone ? 0.5f : 0.0f));
    if (reviveWaitHint) reviveWaitHint->SetAlpha(GlobalManager::IsTutDone ? 1.0f : 0.0f);
}

void UIController::OnRevived() {
    HideBackground();
    if (reviveWait) reviveWait->gameObject().SetActive(false);
}

void UIController::ShowGameOverUI() {
    if (revivalOptionUI) revivalOptionUI->Hide();
    // HideGameOverUI stops the routine by this same name, so the two strings must match.
    StartRoutine("CoShowGameOverUI", CoShowGameOverUI());
}

Routine UIController::CoShowGameOverUI() {
    // During this wait the game-over screen can still be called off through HideGameOverUI.
    co_await WaitForSeconds{0.8f};
    if (RigCameraController* camera = Rig()) camera->DoBlur(true);
    HideGameUI();
    ShowBackground();
    if (gameOverUI) gameOverUI->Show();
}

void UIController::HideGameOverUI() {
    // Stopped first, so a routine still in its wait cannot bring the game-over screen up after it
    // was dismissed.
    StopRoutine("CoShowGameOverUI");
    if (RigCameraController* camera = Rig()) camera->DoBlur(false);
    if (gameOverUI) gameOverUI->Hide();
    HideBackground();
}

void UIController::ShowUnlockUI(const std::vector<int>& listBalls) {
    StartRoutine("CoShowUnlockUI", CoShowUnlockUI(listBalls));
}

// Takes the list by value on purpose: the caller's vector may be gone by the time the wait ends,
// and a reference would then dangle.
Routine UIController::CoShowUnlockUI(std::vector<int> listBalls) {
    co_await WaitForSeconds{0.8f};
    if (!unlockUI) co_return;
    UIUnlock* unlock = unlockUI;
    unlock->ListBalls = std::move(listBalls);
    unlock->SetUp();
    // Chains the openings: each time the screen has closed with balls left in the list, it is set
    // up and shown again. The chain ends when the list is empty, so it relies on ListBalls being
    // used up along the way. UIBaseScreen calls onHidden only for the Zoom tween, so the screen
    // needs that type.
    unlock->onHidden = [unlock] {
        if (unlock->ListBalls.empty()) {
            // Assigning null destroys the stored callback while it is being run. This works
            // because UIBaseScreen::Hide calls a copy, so keep that copy.
            unlock->onHidden = nullptr;
            return;
        }
        unlock->SetUp();
        unlock->Show();
    };
    unlock->Show();
}

// ---- Rate prompt ----------------------------------------------------------------------------

void UIController::ShowRateUI() {
    if (rateUI) rateUI->Show();
}

void UIController::OnRateUs() {
    if (GlobalManager* global = GlobalManager::Instance()) global->RateUs();
    // Set in memory as well as in the preferences, so the current session knows of it without
    // reading them again.
    if (DataController* data = DataController::Instance()) data->IsRated = true;
    PlayerPrefs::SetInt("RateUs", 1);
    PlayerPrefs::Save();
}

void UIController::OnCancelRateUs() {
    DataController* data = DataController::Instance();
    // With no DataController, the count goes on from the saved value, so a saved 2 still becomes
    // 3.
    const int count = data ? ++data->RateCancel : PlayerPrefs::GetInt("CancelRateUs") + 1;
    PlayerPrefs::SetInt("CancelRateUs", count);
    PlayerPrefs::Save();
}

void UIController::ShareScore() {
    if (GlobalManager* global = GlobalManager::Instance()) global->ShareScore(nullptr);
}

void UIController::BindControls(const ControlLookup& control) {
    // The listeners hold this controller, so the controls must not fire after it has been
    // destroyed.
    control("revivewait.tap").onPress.AddPersistentListener([this] {
        // The revived ball waits dead at its revive point until the player is ready.
        if (PlayerController* ball = PlayerController::Instance()) ball->SetState(1);
        OnRevived();
    });
    control("resumewait.tap").onPress.AddPersistentListener([this] {
        if (StageManager) StageManager->HideLuckySpin();
    });
}

}  // namespace hoopfall
