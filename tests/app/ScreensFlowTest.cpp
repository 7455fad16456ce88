/*
 * Drives the real screens in a headless Game by pressing controls by name and stepping frames,
 * then checks which screens are open and what the ball, the stage and the stored preferences hold.
 * Durations are counted in frames at 60 a second, mostly as the number Game::Until returns, with
 * one frame of slack. Controllers, preferences and the time scale are reached through global
 * access, so a test that needs two launches lets the first Game go out of scope before it builds
 * the second. Most tests have to step past the start-up cover before their presses count.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "ScreensTestGame.h"
#include "camera/RigCameraController.h"
#include "content/ScreenLoader.h"
#include "platform/BlurEffect.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/LocalAdsSdk.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"
#include "progress/AssetController.h"
#include "stage/GlobalManager.h"
#include "ui/RevivalOptionUI.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIInputField.h"
#include "ui/UIUnlock.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::screenstest::Game;

namespace {

/// A run in play after the tutorial, its first hoop passed so a death offers a revive.
void StartRun(Game& g) {
    // The cover has to be gone before play is pressed, since it swallows presses. The revive flag
    // is set by hand after the run has started, in place of steering the ball through a hoop.
    g.PastCover();
    g.Press("home.play");
    g.Frames(2);
    g.ball().canBeRevived = true;
}

bool Blurred() {
    // Goes through the camera controller's instance, so a Game must be alive when this is called.
    return RigCameraController::Instance()->blurEffect->enabled();
}

}  // namespace

// Compares both ways: each name in the content must have a control, and each control must match a
// name in the content. A name ending in .N stands for a numbered family, so it is expanded before
// it is looked up.
TEST(ScreensFlow, EveryControlNamedInContentIsOnTheScreensAndNoOtherIs) {
    Game g;
    const std::vector<std::string> names = ScreenLoader::ControlNames();
    const auto& controls = g.app.scene().controls;
    for (const std::string& name : names) {
        if (!name.ends_with(".N")) {
            EXPECT_TRUE(controls.count(name)) << name;
            continue;
        }
        // A family has one member per ball of the catalogue.
        const std::string prefix = name.substr(0, name.size() - 1);
        // Only the N is cut off and the dot stays, so shop.item.N gives shop.item. and then
        // shop.item.0, shop.item.1 and so on.
        const size_t balls = AssetController::Instance()->ListBallData.size();
        for (size_t i = 0; i < balls; ++i)
            EXPECT_TRUE(controls.count(prefix + std::to_string(i))) << prefix << i;
        // Members count from 0, so the number equal to the catalogue size is one past the last and
        // must be missing.
        EXPECT_FALSE(controls.count(prefix + std::to_string(balls)));
    }
    for (const auto& [name, control] : controls)
        EXPECT_TRUE(ScreenLoader::IsControlName(names, name)) << name;
    EXPECT_TRUE(ScreenLoader::IsControlName(names, "home.play"));
    // A family name needs digits and nothing else after its dot: the bare prefix and 3a are both
    // refused.
    EXPECT_FALSE(ScreenLoader::IsControlName(names, "shop.item."));
    EXPECT_FALSE(ScreenLoader::IsControlName(names, "shop.item.3a"));
    EXPECT_FALSE(ScreenLoader::IsControlName(names, "home.nothing"));
}

TEST(ScreensFlow, StartUpShowsHomeOrGoesStraightIntoTheTutorial) {
    {
        Game g;
        g.Frames(1);
        EXPECT_EQ(g.Current(), "Home");
        EXPECT_TRUE(g.Open("home"));
        EXPECT_FALSE(g.Open("game"));
        // The cover takes presses until it has faded.
        g.Press("home.play");
        // The press above landed on the cover, so the ball still waits. The same check after the
        // fade shows that the press was not kept and delivered late.
        EXPECT_EQ(g.ball().State, PlayerState::Wait);
        g.PastCover();
        EXPECT_FALSE(g.ui().cover->raycastTarget());
        EXPECT_EQ(g.ball().State, PlayerState::Wait);
    }
    Game first(false);
    bool homeSeen = false;
    // The condition runs after each frame, so homeSeen would also catch a home screen that was
    // open for a single frame before the tutorial.
    const int frames = first.Until([&] {
        homeSeen = homeSeen || first.Open("home");
        return first.Open("game");
    });
    EXPECT_FALSE(homeSeen);
    EXPECT_NEAR(frames, 36, 1);  // 0.4 s wait and a 0.2 s fade
    EXPECT_EQ(first.Current(), "InGame");
    EXPECT_EQ(first.ball().State, PlayerState::Active);
    EXPECT_TRUE(first.stage().isStageReady || first.stage().currentTrap != -4);
}

// Follows one offer from death to game over without a press. Each Until counts from where the last
// one stopped, so the parts are added up: 50 frames stepped, about 70 more to the skip button at
// 120 (2 s), then about 180 more to the end at 300 (5 s).
TEST(ScreensFlow, TheReviveOfferRunsFiveSecondsWithSkipAfterTwoThenGameOverFollows) {
    Game g;
    StartRun(g);
    g.ball().Die(nullptr);
    const int wait = g.Until([&] { return g.Open("revival"); });
    EXPECT_NEAR(wait, 30, 1);  // the stage's 0.5 s death wait
    RevivalOptionUI& revival = *g.ui().revivalOptionUI;
    EXPECT_NEAR(revival.imgRevivalOption->fillAmount(), 1.0f, 0.01f);
    EXPECT_TRUE(g.Open("background"));
    EXPECT_TRUE(revival.group0.front()->activeSelf());
    EXPECT_FALSE(revival.group1.front()->activeSelf());
    g.Frames(50);
    EXPECT_TRUE(Blurred());
    // The ring empties evenly over 300 frames, so after 50 of them about 0.83 is left.
    EXPECT_NEAR(revival.imgRevivalOption->fillAmount(), 1.0f - 50.0f / 300.0f, 0.01f);
    const int skipAt = g.Until([&] { return revival.btnSkip->activeSelf(); });
    EXPECT_NEAR(50 + skipAt, 120, 1);
    const int endAt = g.Until([&] { return !g.Open("revival"); });
    EXPECT_NEAR(50 + skipAt + endAt, 300, 1);
    EXPECT_EQ(g.stage().FailedTimes, 1);
    EXPECT_EQ(revival.callback, nullptr);
    const int overAt = g.Until([&] { return g.Open("gameOver"); });
    // Game over comes 0.8 s after the offer closes, which is 48 frames.
    EXPECT_NEAR(overAt, 48, 1);
    EXPECT_EQ(g.Current(), "GameOver");
    EXPECT_FALSE(g.Open("game"));
    EXPECT_TRUE(g.Open("background"));
    // 400 frames outlast a full 300-frame ring, so a countdown still running would raise
    // FailedTimes to 2.
    g.Frames(400);
    EXPECT_EQ(g.stage().FailedTimes, 1);  // the stopped ring never ends the run again
}

TEST(ScreensFlow, SkippingEndsTheRunOnceAndLeavingGameOverEarlyCancelsIt) {
    Game g;
    StartRun(g);
    g.ball().Die(nullptr);
    g.Until([&] { return g.ui().revivalOptionUI->btnSkip->activeSelf(); });
    g.Press("revival.skip");
    EXPECT_FALSE(g.Open("revival"));
    // 20 frames is well short of the 48 that game over waits. The 120 frames after the hide
    // outlast the rest of that wait, so a screen that was still scheduled would have opened by
    // then.
    g.Frames(20);
    g.ui().HideGameOverUI();  // within the 0.8 s
    g.Frames(120);
    EXPECT_FALSE(g.Open("gameOver"));
    EXPECT_EQ(g.stage().FailedTimes, 1);
}

TEST(ScreensFlow, AVideoReviveClosesTheOfferAndTheOverlayTapResumesPlay) {
    Game g;
    StartRun(g);
    g.ball().Die(nullptr);
    g.Until([&] { return g.Open("revival"); });
    g.Press("revival.video");
    EXPECT_TRUE(g.app.adsSdk().isShowing());
    const int paid = g.Until([&] { return g.Open("reviveWait"); });
    // Two seconds are 120 frames; the bound of 100 only shows that the reward did not come at
    // once.
    EXPECT_GT(paid, 100);  // the stand-in video plays for 2 s
    EXPECT_FALSE(g.Open("revival"));
    EXPECT_FALSE(g.Open("background"));
    EXPECT_FALSE(Blurred());
    EXPECT_EQ(g.ui().reviveWait->color(), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(g.ball().RevivedTimes, 1);
    // The revive is already counted here, but the ball stays dead until the overlay is tapped. The
    // 400 frames that follow give the offer's old ring time to run out if it were still going.
    EXPECT_EQ(g.ball().State, PlayerState::Dead);
    g.Frames(400);
    EXPECT_EQ(g.stage().FailedTimes, 0);  // the ring was stopped with the offer
    g.Press("revivewait.tap");
    EXPECT_EQ(g.ball().State, PlayerState::Active);
    EXPECT_FALSE(g.Open("reviveWait"));
    // A second offer in the same run shows the second layout.
    g.ball().canBeRevived = true;
    g.ball().Die(nullptr);
    g.Until([&] { return g.Open("revival"); });
    EXPECT_FALSE(g.ui().revivalOptionUI->group0.front()->activeSelf());
    EXPECT_TRUE(g.ui().revivalOptionUI->group1.front()->activeSelf());
}

// A death in the tutorial skips the offer and goes directly to the tap overlay. The overlay and
// its hint have alpha 0 here, against the half-black shown after a video, yet the overlay still
// has to take the tap.
TEST(ScreensFlow, ATutorialReviveWaitsAtATransparentOverlay) {
    Game g(false);
    g.Until([&] { return g.ball().State == PlayerState::Active; });
    g.ball().Die(nullptr);
    g.Until([&] { return g.Open("reviveWait"); });
    EXPECT_FALSE(g.Open("revival"));
    EXPECT_FLOAT_EQ(g.ui().reviveWait->color().a, 0.0f);
    EXPECT_FLOAT_EQ(g.ui().reviveWaitHint->alpha(), 0.0f);
    g.Press("revivewait.tap");
    EXPECT_EQ(g.ball().State, PlayerState::Active);
}

TEST(ScreensFlow, TwoUnlockedBallsAreShownOneAfterTheOther) {
    Game g;
    g.PastCover();
    // Starts from a ball that is neither of the two shown, so the 5 found later can only come from
    // the equip press.
    g.data().Data.BallID = 0;
    g.ui().ShowUnlockUI({3, 5});
    UIUnlock& unlock = *g.ui().unlockUI;
    EXPECT_NEAR(g.Until([&] { return g.Open("unlock"); }), 48, 1);
    EXPECT_EQ(unlock.ID, 3);
    EXPECT_EQ(unlock.imgAvatar->sprite(), g.app.scene().assets->ListBallData[3].AvatarSprite);
    EXPECT_EQ(unlock.txtContent->text(), g.app.scene().assets->ListBallData[3].UCDesc);
    EXPECT_EQ(g.Current(), "Unlock");
    g.Frames(20);
    g.Press("unlock.close");
    // Closing the first ball keeps the unlock screen open and moves on to the next ID in the list.
    g.Frames(20);
    EXPECT_TRUE(g.Open("unlock"));
    EXPECT_EQ(unlock.ID, 5);
    g.Press("unlock.equip");
    EXPECT_EQ(g.data().Data.BallID, 5);
    // Equipping writes the choice to the stored game data straight away, before the screen has
    // closed.
    EXPECT_NE(PlayerPrefs::GetString("GameData").find("\"BallID\":5"), std::string::npos);
    g.Frames(60);
    EXPECT_FALSE(g.Open("unlock"));
    // The callback must be gone once the last ball is hidden, or a later hide could run it again.
    EXPECT_EQ(unlock.onHidden, nullptr);
    EXPECT_EQ(g.data().Data.BallID, 5);
}

TEST(ScreensFlow, TheLevelSelectorClampsTypedNumbersAndWrapsTheSteps) {
    Game g;
    g.PastCover();
    UIHome& home = *g.ui().homeUI;
    const int last = g.stage().NumTraps;
    struct Case {
        const char* typed;
        int lv;
        bool accepted;
    };
    // The rows run in order and share one field. The last three are refused and must leave the 12
    // selected by the row before them, so they cannot be moved ahead of it.
    const Case cases[] = {{"0", 1, true},   {"-7", 1, true},    {"500", last, true},
                          {"12", 12, true}, {"abc", 12, false}, {"", 12, false},
                          {"3x", 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g.stage().LevelsPassed = 9;  // a reset rebuilds the stage, which clears it
        // No accepted entry can give -100, so finding it afterwards proves that a refused text
        // never reached the stage.
        g.stage().StartTrap = -100;
        home.inpLevelSelect->SetText(c.typed);
        EXPECT_EQ(home.lv(), c.lv);
        // Levels are shown from 1 but StartTrap counts from 0: typing 12 selects level 12 and
        // stores 11.
        EXPECT_EQ(g.stage().StartTrap, c.accepted ? c.lv - 1 : -100);
        g.Frames(3);
        // The field shows the selection again, whatever was typed.
        EXPECT_EQ(home.inpLevelSelect->text(), std::to_string(c.lv));
        if (c.accepted) {
            EXPECT_EQ(g.stage().LevelsPassed, 0);
        }
    }
    home.inpLevelSelect->SetText("1");
    g.Frames(3);
    // Steps wrap where typing clamps: down from 1 goes to the last level, and up from there
    // returns to 1.
    g.Press("home.levelDown");
    g.Frames(3);
    EXPECT_EQ(home.lv(), last);
    EXPECT_EQ(g.stage().StartTrap, last - 1);
    g.Press("home.levelUp");
    g.Frames(3);
    EXPECT_EQ(home.lv(), 1);
    g.Press("home.levelUp");
    g.Frames(3);
    EXPECT_EQ(home.lv(), 2);
    EXPECT_EQ(g.stage().StartTrap, 1);
}

TEST(ScreensFlow, TheRatePromptStopsAfterTheFifthDecline) {
    Game g;
    g.PastCover();
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        // Five ended runs are enough to bring the prompt back, and each decline must raise both
        // the live count and the stored one.
        for (int i = 0; i < 5; ++i) g.stage().EndGame();
        g.Frames(20);
        ASSERT_TRUE(g.Open("rate"));
        g.Press("rate.decline");
        g.Frames(20);
        EXPECT_FALSE(g.Open("rate"));
        EXPECT_EQ(g.data().RateCancel, round);
        EXPECT_EQ(PlayerPrefs::GetInt("CancelRateUs"), round);
    }
    // Twice the number of runs that opened the prompt in each earlier round, now without effect.
    for (int i = 0; i < 10; ++i) g.stage().EndGame();
    g.Frames(20);
    EXPECT_FALSE(g.Open("rate"));
}

TEST(ScreensFlow, RatingOpensTheStorePageAndIsKept) {
    Game g;
    g.PastCover();
    g.Press("home.rate");
    g.Frames(20);
    g.Press("rate.accept");
    EXPECT_TRUE(g.data().IsRated);
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
    // The cast is unchecked and relies on the headless game having installed the recording opener,
    // which keeps the addresses instead of opening them.
    auto& opener = static_cast<RecordingUrlOpener&>(UrlOpener::Current());
    ASSERT_FALSE(opener.opened().empty());
    EXPECT_EQ(opener.opened().back(), g.app.scene().global->storePageAddress);
    // Six runs are more than the five that bring the prompt for a player who has not rated.
    for (int i = 0; i < 6; ++i) g.stage().EndGame();
    g.Frames(30);
    EXPECT_FALSE(g.Open("rate"));
}

TEST(ScreensFlow, SettingsSwitchesAreStoredAndTheNextLaunchKeepsThem) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's saves. The folder is emptied first in case an earlier process with the same id left
    // one behind.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("hoopfall-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        Game g(true, folder.string());
        g.PastCover();
        g.Press("home.settings");
        g.Frames(20);
        EXPECT_EQ(g.Current(), "Settings");
        EXPECT_EQ(g.ball().transform().localScale().x, 0.0f);  // the ball shrinks away
        g.Press("settings.sound");
        EXPECT_FALSE(GlobalManager::IsSoundOn);
        // The default of -1 tells a stored 0 apart from a key that was never written.
        EXPECT_EQ(PlayerPrefs::GetInt("IsSoundOn", -1), 0);
        // Two presses go off and on again, so the stored 1 shows that switching back on is written
        // too.
        g.Press("settings.vibration");
        g.Press("settings.vibration");
        EXPECT_TRUE(GlobalManager::IsVibrationOn);
        EXPECT_EQ(PlayerPrefs::GetInt("IsVibrationOn", -1), 1);
        g.Press("settings.close");
        g.Frames(20);
        EXPECT_FALSE(g.Open("settings"));
        EXPECT_EQ(g.ball().transform().localScale().x, 0.0f);  // closing gives no size back
    }
    // Built on the same folder after the first Game is destroyed, so this launch reads what that
    // one stored.
    Game next(true, folder.string());
    EXPECT_FALSE(GlobalManager::IsSoundOn);
    next.PastCover();
    next.Press("home.settings");
    next.Frames(2);
    auto* toggle = next.app.scene().controls.at("settings.sound")->GetComponent<Image>();
    EXPECT_EQ(toggle->sprite()->name, "UiSwitchOff");
    std::filesystem::remove_all(folder);
}

TEST(ScreensFlow, PauseHidesTheHudControlsAndResumeOrHomeBringsTheGameBack) {
    Game g;
    StartRun(g);
    UIGame& hud = *g.ui().gameUI;
    g.Press("game.pause");
    // These frames run with the time scale at 0, so the pause screen has to open and close without
    // scaled time.
    g.Frames(20);
    EXPECT_TRUE(g.stage().isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(g.Current(), "Pause");
    EXPECT_FALSE(hud.btnPause->gameObject().activeSelf());
    EXPECT_FALSE(hud.txtScore->gameObject().activeSelf());
    g.Press("pause.resume");
    g.Frames(20);
    EXPECT_FALSE(g.stage().isPaused);
    EXPECT_FALSE(g.Open("pause"));
    EXPECT_TRUE(hud.btnPause->gameObject().activeSelf());
    EXPECT_TRUE(hud.txtStars->gameObject().activeSelf());

    // The second pause leaves by the home button, which must also lift the pause and set the time
    // scale back to 1, or the next run would start frozen.
    g.Press("game.pause");
    g.Frames(20);
    g.Press("pause.home");
    g.Frames(20);
    EXPECT_EQ(g.Current(), "Home");
    EXPECT_TRUE(g.Open("home"));
    EXPECT_FALSE(g.Open("game"));
    EXPECT_FALSE(g.Open("background"));
    EXPECT_FALSE(g.stage().isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(g.ball().State, PlayerState::Wait);
    // The bottom buttons slid in one after the other on real time.
    for (RectTransform* button : g.ui().homeUI->bottomButtons)
        EXPECT_FLOAT_EQ(button->anchoredPosition().y, 0.0f);
    g.Press("home.play");
    g.Frames(2);
    EXPECT_EQ(g.ball().State, PlayerState::Active);
    EXPECT_EQ(g.stage().Score, 0);
}

TEST(ScreensFlow, TheHomeButtonsSlideInWhilePaused) {
    Game g;
    g.PastCover();
    // With scaled time stopped, only animations on real time can move the buttons.
    Time::SetTimeScale(0.0f);
    g.ui().ShowHomeUI(false);
    const auto& buttons = g.ui().homeUI->bottomButtons;
    // Holds the first frame in which each button has risen above -130, or -1 while it has not
    // moved. A button that never moves keeps -1 and fails the order checks or the final position
    // check.
    std::vector<int> startFrame(buttons.size(), -1);
    for (int f = 0; f < 30; ++f) {
        g.Frames(1);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (startFrame[i] < 0 && buttons[i]->anchoredPosition().y > -130.0f) startFrame[i] = f;
    }
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_LT(startFrame[0], startFrame[1]);
    EXPECT_LT(startFrame[1], startFrame[2]);
    EXPECT_NEAR(startFrame[2] - startFrame[0], 5, 1);  // 0.08 s apart at 60 frames a second
    for (RectTransform* button : buttons) EXPECT_FLOAT_EQ(button->anchoredPosition().y, 0.0f);
    // The time scale is global, so it is put back before the test ends.
    Time::SetTimeScale(1.0f);
}
