#include <gtest/gtest.h>

#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"
#include "stage/StageTestGame.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

namespace {

/// A run under way whose ball has just touched a gravity-reversal item in its first segment.
struct Reversal : StageTestGame {
    Reversal() {
        Frames(2);
        Play();
        Frames(30);
        before = Physics2D::gravity();
        item =
            ObjectPool::Instance()->Spawn("ItemReverse", &stage().listTraps.front()->transform());
        ball().OnTriggerEnter2D(*item->GetComponent<Collider2D>());
    }
    GameObject* item = nullptr;
    Vector2 before;
};

}  // namespace

TEST(GravityReversal, FreezesTwoSecondsThenRunsSevenReversedAndRestoresGravityExactly) {
    Reversal run;
    StageManager& stage = run.stage();
    PlayerController& ball = run.ball();
    EXPECT_FALSE(run.item->activeSelf()) << "picked up";
    EXPECT_TRUE(stage.isReversed);
    EXPECT_EQ(ball.State, PlayerState::Wait);

    run.Seconds(0.25f);  // the time scale has run down to 0
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Physics2D::gravity(), (Vector2{-run.before.x, -run.before.y}));
    const Vector3 frozenAt = ball.transform().position();
    const int hops = ball.hopCount;
    run.app.TapPlayArea();
    run.Seconds(1.8f);  // 2.05 s after the pick-up: still frozen, taps ignored
    EXPECT_EQ(ball.State, PlayerState::Wait);
    EXPECT_EQ(ball.hopCount, hops);
    EXPECT_EQ(ball.transform().position(), frozenAt);
    // A second item during the reversal neither extends nor restarts it.
    stage.ReverseGravity();

    run.Seconds(0.25f);  // 2.3 s: play resumes with gravity reversed
    EXPECT_EQ(ball.State, PlayerState::Active);
    EXPECT_FLOAT_EQ(Time::timeScale(), stage.DefaultTimescale);
    EXPECT_GT(ball.rigid2D->velocity().y, 0.0f) << "the ball falls upward";
    ball.Hop();
    EXPECT_NEAR(ball.rigid2D->velocity().y, -ball.hopForceY, 1e-5f) << "a hop pushes it down";

    run.Seconds(6.8f);  // 9.1 s
    EXPECT_TRUE(stage.isReversed);
    EXPECT_EQ(Physics2D::gravity().y, -run.before.y);
    run.Seconds(0.2f);  // 9.3 s
    EXPECT_FALSE(stage.isReversed);
    EXPECT_EQ(Physics2D::gravity(), run.before);
}

TEST(GravityReversal, ARestartDuringReversedPlayPutsTheSavedGravityBack) {
    Reversal run;
    run.Seconds(3.0f);
    ASSERT_EQ(Physics2D::gravity().y, -run.before.y);
    run.stage().RestartGame();
    run.Frames(3);  // the ball is back at the origin and the stage rebuilt
    EXPECT_EQ(Physics2D::gravity(), run.before);
    EXPECT_FALSE(run.stage().isReversed);
    EXPECT_FALSE(run.stage().IsRoutineRunning("CoReverseGravityBack"));
    run.Seconds(8.0f);
    EXPECT_EQ(Physics2D::gravity(), run.before) << "no flip back comes later";
}
