#include <gtest/gtest.h>

#include "platform/CircleCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "stage/StageTestGame.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

// A ball that dies in one place and is revived at its segment's revive point must collide
// there, where it is drawn, and so fall into that segment's hoop.
TEST(Revive, ARevivedBallFallsFromTheRevivePointIntoTheSegmentsHoop) {
    StageTestGame game({.sets = {{"StageManager.VideoTrapIndexes", "[0]"}}});
    game.Frames(2);
    game.Play();
    game.Seconds(0.5f);
    PlayerController& ball = game.ball();
    TrapGroup& segment = *game.stage().listTraps.front();

    ball.rigid2D->SetGravityScale(0.0f);
    ball.transform().SetPosition({2.2f, segment.transform().position().y + 2.0f, 0.0f});
    game.Frames(1);
    ball.canBeRevived = true;
    ball.Die(&segment);
    game.Seconds(0.6f);       // the revival offer is up
    game.stage().OnRevive();  // the revive video's reward
    EXPECT_EQ(ball.RevivedTimes, 1);
    const Vector2 revivePoint = segment.GetRevivePoint();
    EXPECT_EQ(ball.transform().position().XY(), revivePoint);

    ball.SetState(static_cast<int>(PlayerState::Active));  // the revive-wait overlay is tapped
    ball.Hop();
    // The way down to the hoop may cross the shaft a few times first.
    for (int i = 0; i < 100 && game.stage().LevelsPassed == 0; ++i) game.Seconds(0.1f);
    EXPECT_EQ(game.stage().LevelsPassed, 1);
    EXPECT_EQ(ball.State, PlayerState::Active);
}
