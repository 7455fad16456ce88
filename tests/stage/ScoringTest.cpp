/*
 * Plays a real headless game and checks what a passed hoop leaves behind: points, swish streak,
 * ball effects, the high-score sound, the end of the tutorial and unlocked balls. Some tests hand
 * the ball its contact events through PassThrough, one lets the physics produce them, and others
 * call GainScore directly. Score, streak and LevelsPassed build up inside one StageTestGame, so
 * the order of steps matters and a case that needs a fresh start builds its own game.
 */
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/Rigidbody2D.h"
#include "progress/AssetController.h"
#include "stage/GlobalManager.h"
#include "stage/StageTestGame.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

namespace {

/// The main hoop of the first live segment, armed again for the next pass.
Basket& ArmedHoop(StageTestGame& game) {
    // A passed hoop is deactivated, so SetUp must run before the same hoop can take another pass.
    // The stage must already hold a segment, because front() on an empty list is undefined.
    Basket& hoop = *game.stage().listTraps.front()->basket;
    hoop.SetUp();
    return hoop;
}

}  // namespace

TEST(Scoring, PassesScoreByTheSwishStreakAndDoubleForAPerfectTap) {
    StageTestGame game({.sets = {{"StageManager.VideoTrapIndexes", "[0]"}}});
    game.Frames(2);
    game.Play();
    PlayerController& ball = game.ball();
    struct Pass {
        const char* what;
        int hops;
        bool rimTouched;
        bool hopAfterRim;
        int points;
        int streak;
        bool smoke, fire;
    };
    // The rows run in order on one ball, since the streak carries over. The points fit 1 + streak,
    // doubled when the ball hopped at most once: the third swish gives (1 + 3) * 2 = 8, the second
    // with two hops 1 + 2 = 3, and a touched rim drops the streak to 0, leaving 1 * 2 = 2 or just
    // 1. Smoke shows at a streak of 2 and gives way to fire at 3.
    const Pass passes[] = {
        {"first swish, one hop: perfect", 1, false, false, 4, 1, false, false},
        {"second swish, two hops", 2, false, false, 3, 2, true, false},
        {"third swish, no hop: perfect", 0, false, false, 8, 3, false, true},
        {"rim touched, one hop: perfect, streak over", 1, true, false, 2, 0, false, false},
        {"rim touched, three hops", 3, true, false, 1, 0, false, false},
        {"a hop after the rim makes it a swish again", 0, true, true, 4, 1, false, false},
        {"second swish of the new streak, five hops", 5, false, false, 3, 2, true, false},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.what);
        Basket& hoop = ArmedHoop(game);
        ball.State = PlayerState::Active;
        ball.hopCount = pass.hops;
        ball.isSwish = !pass.rimTouched;
        // Hop must turn isSwish back on and raise hopCount from 0 to 1, which is still perfect, so
        // this row earns (1 + 1) * 2 = 4.
        if (pass.hopAfterRim) ball.Hop();  // counts as the one hop of a perfect tap
        const int before = game.stage().Score;
        game.PassThrough(hoop);
        EXPECT_EQ(game.stage().Score - before, pass.points);
        EXPECT_EQ(ball.swishCount, pass.streak);
        EXPECT_EQ(ball.eSmoke->isEmitting(), pass.smoke);
        EXPECT_EQ(ball.eFire->isEmitting(), pass.fire);
        EXPECT_FALSE(hoop.gameObject().activeSelf()) << "the hoop popped";
        EXPECT_EQ(ball.hopCount, 0);
    }
    EXPECT_EQ(game.stage().LevelsPassed, 7);
}

TEST(Scoring, ABallFallingThroughAHoopScoresAndOneRisingThroughItNeverDoes) {
    // The plain funnelled hoop, with nothing above or below it.
    StageTestGame game({.sets = {{"StageManager.VideoTrapIndexes", "[0]"}}});
    game.Frames(2);
    game.Play();
    game.Frames(1);
    PlayerController& ball = game.ball();
    // Places the ball relative to the hoop and leaves the contacts to the physics. Velocity and
    // gravity scale are set too, so the second drop doesn't inherit the motion of the first.
    auto dropAt = [&](Basket& hoop, float above, float upwardSpeed) {
        const Vector3 at = hoop.transform().position();
        ball.State = PlayerState::Active;
        ball.transform().SetPosition({at.x, at.y + above, 0.0f});
        ball.rigid2D->SetVelocity({0.0f, upwardSpeed});
        ball.rigid2D->SetGravityScale(ball.gravityScale);
        ball.isSwish = true;
    };
    // From below: up into both triggers, then back out of the bottom one.
    Basket& hoop = ArmedHoop(game);
    const float hoopY = hoop.transform().position().y;
    dropAt(hoop, -0.75f, 3.2f);
    // The ball ends below the hoop again, so its peak is recorded frame by frame to prove that it
    // got through the rim at all.
    float highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        game.Frames(1);
        highest = std::max(highest, ball.transform().position().y);
    }
    EXPECT_GT(highest, hoopY + 0.05f) << "the ball rose through the rim";
    EXPECT_LT(ball.transform().position().y, hoopY - 0.5f) << "and fell back out below";
    EXPECT_EQ(game.stage().LevelsPassed, 0);
    // The next drop uses the same ball and hoop, so the rise must leave neither a counted top
    // contact nor a popped hoop.
    EXPECT_EQ(ball.hitTop, 0);
    EXPECT_TRUE(hoop.gameObject().activeSelf());

    // From above: a clean fall through the middle of the hoop scores a perfect swish.
    dropAt(hoop, 0.9f, 0.0f);
    ball.hopCount = 0;
    game.Seconds(0.8f);
    EXPECT_EQ(game.stage().LevelsPassed, 1);
    EXPECT_EQ(game.stage().Score, 4);
    EXPECT_FALSE(hoop.gameObject().activeSelf());
}

TEST(Scoring, ANewBestIsCelebratedOnceARunAndNeverOverABestOfZero) {
    struct Case {
        const char* what;
        int best;
        int hoops;  // one point each
        int celebrations;
    };
    // With a best of 3 and eight hoops, the score climbs one by one to 8, and the points after the
    // best is beaten must not play the sound again.
    const Case cases[] = {
        {"no best yet: the first run has nothing to beat", 0, 6, 0},
        {"passing the best, then scoring on", 3, 8, 1},
        {"the best is never reached", 10, 5, 0},
        {"a best of one, passed at once", 1, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageTestGame game;
        game.Frames(2);
        game.data().Data.BestScore = c.best;
        game.Play();
        for (int i = 0; i < c.hoops; ++i) game.stage().GainScore(0, false);
        EXPECT_EQ(game.stage().Score, c.hoops);
        const auto& plays = game.app.scene().sound->playCounts();
        const auto found = plays.find("sfxHighScore");
        EXPECT_EQ(found == plays.end() ? 0 : found->second, c.celebrations);
        EXPECT_EQ(game.stage().isNewHiScore, c.celebrations > 0);
    }
}

TEST(Scoring, TheTutorialEndsAtTheThirdHoop) {
    StageTestGame game({.tutorialDone = false});
    game.Seconds(1.0f);  // the start-up cover fades and the tutorial run starts
    ASSERT_EQ(game.ball().State, PlayerState::Active);
    for (int hoop = 1; hoop <= 3; ++hoop) {
        SCOPED_TRACE(hoop);
        game.stage().GainScore(0, false);
        // The flag and the saved preference must change together at the third hoop; a key not yet
        // written reads as 0.
        EXPECT_EQ(GlobalManager::IsTutDone, hoop == 3);
        EXPECT_EQ(PlayerPrefs::GetInt("TutDone", 0), hoop == 3 ? 1 : 0);
    }
}

TEST(Scoring, MilestoneBallsUnlockAtTheirThresholdsInTheOrderReached) {
    struct Milestone {
        const char* what;
        int ball;
        int GameStats::*counter;  // nullptr: the run's score against the best
        int threshold;
    };
    const Milestone milestones[] = {
        {"games played", AssetController::kGamesPlayedBall, &GameStats::GamePlayCount, 50},
        {"revives", AssetController::kContinueBall, &GameStats::ContinueCount, 20},
        {"swishes", AssetController::kSwishBall, &GameStats::SwishCount, 50},
        {"best score", AssetController::kBestScoreBall, nullptr, 100},
        {"total score", AssetController::kTotalScoreBall, &GameStats::TotalScore, 5000},
    };
    // One short of each threshold the counter reports progress; at it the ball unlocks.
    for (int shortBy : {1, 0}) {
        SCOPED_TRACE(shortBy == 1 ? "one short" : "at the thresholds");
        StageTestGame game;
        game.Frames(2);
        GameStats& stats = game.data().Stats;
        // The run adds one to each of these counters, so they start one below the value to reach:
        // for 50 games, 48 leads to 49 and 49 to 50. TotalScore is overwritten below, since it
        // grows by the whole score: 4900 + 99 = 4999 or 4900 + 100 = 5000.
        for (const Milestone& m : milestones)
            if (m.counter) stats.*m.counter = m.threshold - 1 - shortBy;
        // The total is counted with the run's score at its end.
        stats.TotalScore = 5000 - (100 - shortBy) - shortBy;
        // The steps run in the order in which the balls are expected in listUnlockedBalls, so
        // moving one changes the result.
        game.Play();                 // games played
        game.stage().OnRevive();     // revives
        game.ball().isSwish = true;  // a swish
        game.PassThrough(*game.stage().listTraps.front()->basket);
        // This replaces the points from the swish pass, which would otherwise shift the best and
        // the total.
        game.stage().Score = 100 - shortBy;  // a new best, and the total
        game.stage().EndGame();

        for (const Milestone& m : milestones) {
            SCOPED_TRACE(m.what);
            EXPECT_EQ(game.data().Data.OwnsBall(m.ball), shortBy == 0);
            if (shortBy == 1) {
                EXPECT_EQ(game.data().Data.BUCProgress[static_cast<size_t>(m.ball)],
                          m.threshold - 1);
            }
        }
        if (shortBy == 0) {
            const std::vector<int> order = {
                AssetController::kGamesPlayedBall, AssetController::kContinueBall,
                AssetController::kSwishBall, AssetController::kBestScoreBall,
                AssetController::kTotalScoreBall};
            EXPECT_EQ(game.stage().listUnlockedBalls, order);
        } else {
            EXPECT_TRUE(game.stage().listUnlockedBalls.empty());
        }
    }
}
