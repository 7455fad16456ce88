/*
 * Runs the real game headless and checks how the ball answers hops, taps, pausing and trail
 * changes, and how much of the world the camera shows on different screens. Building a Game starts
 * the app, after which a test either calls the ball directly or sends a tap through the app and
 * steps it so that a frame handles the press. Results are read from the ball, its body and the
 * app's snapshot.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

/// The real game, headless, started but not yet run.
struct Game {
    explicit Game(GameOptions o = {})
        : app([&] {
              // Headless is forced on whatever the caller passed, while the other options, such as
              // the screen size, are kept.
              o.headless = true;
              return o;
          }()) {
        std::string error;
        // A failed start is reported but the test goes on, since a fatal assertion cannot be used
        // in a constructor.
        EXPECT_TRUE(app.Start(error)) << error;
    }
    PlayerController& ball() { return *app.scene().ball; }
    GameApp app;
};

}  // namespace

TEST(BallMotion, AHopLeavesTheBallAtExactlyTheHopVelocityWhateverItsMass) {
    for (float mass : {0.01f, 1.0f, 40.0f}) {
        Game game;
        PlayerController& ball = game.ball();
        ball.rigid2D->SetMass(mass);
        // The hop must replace this velocity, not add to it: nothing of (3, -7) may remain in the
        // (-0.2, 1) expected below.
        ball.rigid2D->SetVelocity({3.0f, -7.0f});
        ball.State = PlayerState::Active;
        ball.hopSide = 1;
        ball.Hop();
        game.app.engine().RunFrame(0.0f);  // the impulse is in the body at once; no step runs
        EXPECT_NEAR(ball.rigid2D->velocity().x, -0.2f, 1e-5f) << mass;
        EXPECT_NEAR(ball.rigid2D->velocity().y, 1.0f, 1e-5f) << mass;
        // The side flips on each hop and x takes the sign of the new side: 1 becomes -1 with x =
        // -0.2, then the second hop gives x = 0.2.
        EXPECT_EQ(ball.hopSide, -1);
        ball.Hop();
        EXPECT_NEAR(ball.rigid2D->velocity().x, 0.2f, 1e-5f);
        EXPECT_FLOAT_EQ(ball.rigid2D->gravityScale(), ball.gravityScale);
        EXPECT_EQ(ball.hopCount, 2);
    }
}

TEST(BallMotion, WithGravityReversedAHopPushesTheBallDown) {
    Game game;
    Physics2D::SetGravity({0.0f, 9.81f});
    PlayerController& ball = game.ball();
    ball.State = PlayerState::Active;
    ball.Hop();
    // The push goes against gravity, so the usual +1 becomes -1.
    EXPECT_NEAR(ball.rigid2D->velocity().y, -1.0f, 1e-5f);
}

TEST(BallMotion, TapsWhileWaitingOrDeadDoNothing) {
    for (PlayerState state : {PlayerState::Wait, PlayerState::Dead}) {
        Game game;
        PlayerController& ball = game.ball();
        ball.State = state;
        ball.rigid2D->SetVelocity({0.5f, -2.0f});
        game.app.TapPlayArea();
        game.app.Step();
        EXPECT_EQ(ball.hopCount, 0);
        EXPECT_EQ(game.app.Snapshot()["sounds"].count("sfxHop"), 0u);
    }
}

TEST(BallMotion, ATapOnThePlayAreaHopsAnActiveBall) {
    Game game;
    for (int i = 0; i < 40; ++i)
        game.app.Step();  // the start-up cover takes presses until it has faded
    PlayerController& ball = game.ball();
    for (int i = 0; i < 40; ++i)
        game.app.Step();  // the start-up cover has faded: the tutorial run waits
    // Fatal, because a ball that is not active would ignore the tap below.
    ASSERT_EQ(ball.State, PlayerState::Active);
    EXPECT_EQ(ball.hopCount, 0);
    game.app.TapPlayArea();
    game.app.Step();
    EXPECT_EQ(ball.hopCount, 1);
    EXPECT_EQ(game.app.Snapshot()["sounds"]["sfxHop"], 1);
}

TEST(BallMotion, PauseFreezesAndResumeHopsToTheOtherSide) {
    Game game;
    PlayerController& ball = game.ball();
    ball.State = PlayerState::Active;
    ball.Hop();
    const int side = ball.hopSide;
    ball.Pause();
    EXPECT_EQ(ball.State, PlayerState::Wait);
    // The state before the pause is kept here while State itself reads Wait.
    EXPECT_EQ(ball.currentState, PlayerState::Active);
    EXPECT_FLOAT_EQ(ball.rigid2D->gravityScale(), 0.0f);
    ball.Resume();
    EXPECT_EQ(ball.State, PlayerState::Active);
    EXPECT_EQ(ball.hopSide, -side);
}

TEST(BallMotion, ShowEffectSwitchesTrails) {
    Game game;
    PlayerController& ball = game.ball();
    ball.ShowEffect(1);
    EXPECT_TRUE(ball.eFire->isEmitting());
    EXPECT_FALSE(ball.eSmoke->isEmitting());
    // Levels 1 and 5 both light the fire, 0 swaps it for smoke and -1 puts the smoke out. One ball
    // takes all the calls, so each switch starts from the trail before it.
    ball.ShowEffect(5);
    EXPECT_TRUE(ball.eFire->isEmitting());
    ball.ShowEffect(0);
    EXPECT_TRUE(ball.eSmoke->isEmitting());
    EXPECT_FALSE(ball.eFire->isEmitting());
    ball.ShowEffect(-1);
    EXPECT_FALSE(ball.eSmoke->isEmitting());
}

TEST(CameraFit, ATallScreenShowsMoreHeightAndAnyScreenTheSameWidth) {
    struct Case {
        int width, height;
        float ratio;
    };
    // Wider screens than the design show the design's view in a column between bars.
    const Case cases[] = {{720, 1280, 1.0f}, {1080, 2340, 1.21875f}, {450, 800, 1.0f},
                          {1280, 800, 1.0f}, {900, 700, 1.0f},       {1170, 2532, 1.2173077f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameOptions o;
        o.screenWidth = c.width;
        o.screenHeight = c.height;
        Game game(o);  // one game at a time: the managers are singletons
        // The ratio is the screen's height over width against the design's 1280/720, held to at
        // least 1: 2340/1080 is 2.1667, and divided by 1.7778 that gives 1.21875.
        EXPECT_FLOAT_EQ(game.app.scene().global->CameraRatio, c.ratio);
        EXPECT_NEAR(GlobalManager::ScreenSize.x, 6.3f, 1e-4f);
        // At ratio 1 the view is 11.2 high, and at 1.21875 it is 13.65, with the width still 6.3.
        EXPECT_NEAR(GlobalManager::ScreenSize.y, 2.0f * 5.6f * c.ratio, 1e-3f);
    }
}
