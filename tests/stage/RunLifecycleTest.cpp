/*
 * Drives the stage through starts, pauses, deaths and ends in the real headless game, and checks
 * what each leaves in the run state, the statistics and the saved preferences. The tests call the
 * stage directly and set scores or counters by hand to land just beside a limit. Frames are
 * stepped only where something needs time to pass, such as the wait after a death. Separate Game
 * objects keep one case's progress out of the next.
 */
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIController.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

/// The real game started headless after the tutorial, with a screen standing in for the rate
/// prompt so its opening can be seen.
struct Game {
    explicit Game(bool tutorialDone = true)
        : app([&] {
              GameOptions o;
              o.headless = true;
              if (tutorialDone) o.prefs.emplace_back("TutDone", 1);
              return o;
          }()) {
        std::string error;
        EXPECT_TRUE(app.Start(error)) << error;
        app.Step();
        if (!app.scene().ui->rateUI) {
            GameObject& rate = app.engine().scene().CreateObject("TestRate");
            auto& screen = rate.AddComponent<UIBaseScreen>();
            screen.screenID = ScreenID::Rate;
            rate.SetActive(false);
            app.scene().ui->rateUI = &screen;
        }
    }
    StageManager& stage() { return *app.scene().stage; }
    PlayerController& ball() { return *app.scene().ball; }
    DataController& data() { return *app.scene().data; }
    bool RateShown() { return app.scene().ui->rateUI->gameObject().activeSelf(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    GameApp app;
};

}  // namespace

TEST(RunLifecycle, RatePromptConditions) {
    struct Case {
        const char* name;
        int runs;
        int score;
        int cancelled;
        int rated;
        bool shown;
    };
    // The rows sit on both sides of the limits: the prompt comes at five runs whatever the score,
    // or at three with a score of 10, unless it was cancelled five times or the game is already
    // rated.
    const Case cases[] = {
        {"fifth run in a row", 5, 0, 0, 0, true},   {"fourth run is too early", 4, 0, 0, 0, false},
        {"third run with 10", 3, 10, 0, 0, true},   {"third run with 9", 3, 9, 0, 0, false},
        {"cancelled four times", 5, 0, 4, 0, true}, {"cancelled five times", 5, 0, 5, 0, false},
        {"already rated", 5, 50, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game run;
        run.data().RateCancel = c.cancelled;
        run.data().IsRated = c.rated == 1;
        for (int i = 0; i < c.runs; ++i) {
            run.stage().Score = c.score;
            run.stage().EndGame();
        }
        EXPECT_EQ(run.RateShown(), c.shown);
        // Showing the prompt starts the count again from 0; otherwise it has reached the number of
        // runs ended.
        EXPECT_EQ(run.stage().FailedTimes, c.shown ? 0 : c.runs);
        // The default of -1 tells a count that was never saved from a saved 0.
        EXPECT_EQ(PlayerPrefs::GetInt("FailedTimes", -1), run.stage().FailedTimes);
    }
}

TEST(RunLifecycle, StartGameWhilePausedResumesTheRun) {
    Game run;
    run.stage().StartGame();
    run.Frames(3);
    run.stage().Score = 7;
    run.stage().PauseGame();
    EXPECT_TRUE(run.stage().isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Read after the first start has been counted, so the comparison below isolates the second
    // call.
    const int played = run.data().Stats.GamePlayCount;
    run.stage().StartGame();
    EXPECT_FALSE(run.stage().isPaused);
    EXPECT_EQ(run.stage().Score, 7);
    EXPECT_EQ(run.data().Stats.GamePlayCount, played);  // a resume is not a new run
    EXPECT_FLOAT_EQ(Time::timeScale(), run.stage().DefaultTimescale);
}

TEST(RunLifecycle, PauseNeedsAnActiveBall) {
    Game run;
    run.ball().State = PlayerState::Dead;
    run.stage().PauseGame();
    EXPECT_FALSE(run.stage().isPaused);
    // Losing the foreground follows the same rule as the pause button: with a dead ball nothing is
    // paused.
    run.stage().OnApplicationPause(true);
    EXPECT_FALSE(run.stage().isPaused);
    run.ball().State = PlayerState::Active;
    run.stage().OnApplicationPause(true);
    EXPECT_TRUE(run.stage().isPaused);
    run.stage().OnApplicationPause(false);
    EXPECT_TRUE(run.stage().isPaused);  // coming back leaves the pause screen up
}

TEST(RunLifecycle, ADeathWaitsHalfASecondAndASecondDeathRestartsTheWait) {
    Game run(false);
    run.Frames(40);  // the cover fades and the tutorial run starts
    ASSERT_EQ(run.ball().State, PlayerState::Active);
    // There is no segment to pass, and the position that counts is the one given to PendDeath
    // below.
    run.ball().Die(nullptr);
    EXPECT_EQ(run.ball().State, PlayerState::Dead);
    run.Frames(20);
    run.stage().PendDeath({0.5f, -3.0f});
    // At 60 steps a second the wait is 30 frames. This is frame 49 after the first death but only
    // 29 after the second, so a revive by now would mean that the first wait was still running.
    // Two more frames pass the second one's end.
    run.Frames(29);
    EXPECT_EQ(run.ball().RevivedTimes, 0);
    run.Frames(2);
    // During the tutorial the ball is revived at once, without any screen, and waits dead
    // until the revive-wait overlay is tapped.
    EXPECT_EQ(run.ball().RevivedTimes, 1);
    // The height is the one handed over with the second death.
    EXPECT_FLOAT_EQ(run.ball().transform().position().y, -3.0f);
    EXPECT_EQ(run.ball().State, PlayerState::Dead);
    EXPECT_EQ(run.data().Stats.ContinueCount, 1);
}

TEST(RunLifecycle, EndGameCancelsAPendingReviveAndKeepsTheBest) {
    {
        Game run;
        run.data().Data.BestScore = 150;
        run.stage().StartGame();
        // Leaves a revive waiting, so that EndGame has a running routine to cancel.
        run.stage().PendDeath({0.0f, 0.0f});
        run.stage().Score = 120;
        run.stage().EndGame();
        EXPECT_FALSE(run.stage().IsRoutineRunning("CoPendDeath"));
        EXPECT_EQ(run.data().Data.BestScore, 150);
        // The total grows by the run's score even when the best stays at 150.
        EXPECT_EQ(run.data().Stats.TotalScore, 120);
        EXPECT_EQ(run.data().Data.BUCProgress[25], 0);  // not a new best: no progress for ball 25
    }
    // A new game that must not inherit the 150 from the block above, or 42 would not be a best.
    Game better;
    better.stage().Score = 42;
    better.stage().EndGame();
    EXPECT_EQ(better.data().Data.BestScore, 42);
    EXPECT_EQ(better.data().Data.BUCProgress[25], 42);
    // The new best is already written to the saved data when EndGame returns, with no frame
    // stepped.
    EXPECT_NE(PlayerPrefs::GetString("GameData").find("\"BestScore\":42"), std::string::npos);
}

TEST(RunLifecycle, TheFiftiethRunUnlocksBall23AtTheEndOfThatRun) {
    Game run;
    // Two counted starts lead from 48 to 50. The first reaches 49 and unlocks nothing; the second
    // makes the ball owned as soon as StartGame returns.
    run.data().Stats.GamePlayCount = 48;
    run.stage().StartGame();
    EXPECT_EQ(run.data().Data.BUCProgress[23], 49);
    EXPECT_TRUE(run.stage().listUnlockedBalls.empty());
    run.stage().RebuildStage();
    run.stage().StartGame();
    EXPECT_TRUE(run.data().Data.OwnsBall(23));
    EXPECT_EQ(run.stage().listUnlockedBalls, std::vector<int>{23});
    run.stage().StartGame();  // owned: not counted any more
    EXPECT_EQ(run.data().Stats.GamePlayCount, 50);
}
