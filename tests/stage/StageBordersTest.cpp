/*
 * Checks the edges of the stage in a real headless game: the side walls follow the camera and slow
 * the ball as they reflect it, and the zones at top and bottom cancel a camera push once the ball
 * leaves them. Both tests switch gravity off and place the ball by hand, so that only the contact
 * under test changes its motion.
 */
#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "stage/GlobalManager.h"
#include "stage/StageTestGame.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

TEST(StageBorders, TheSideWallsRideWithTheCameraAndBounceTheBallAtFourFifthsOfItsSpeed) {
    // An empty shaft, so nothing but the wall is near the ball.
    StageTestGame game({.sets = {{"StageManager.numTrapsPerSpawn", "0"}}});
    game.Frames(2);
    game.Play();
    PlayerController& ball = game.ball();
    const Transform& camera = game.app.scene().stageCamera->transform();
    const float halfWidth = GlobalManager::Instance()->StageWidth * 0.5f;

    // Far down the shaft the walls are still level with the camera.
    ball.col2D->SetEnabled(false);
    // With no gravity, speed or collider the ball stays at -40 while the camera has three seconds
    // to catch up.
    ball.rigid2D->SetGravityScale(0.0f);
    ball.rigid2D->SetVelocity({0.0f, 0.0f});
    ball.transform().SetPosition({0.0f, -40.0f, 0.0f});
    game.Seconds(3.0f);
    GameObject* left = game.app.engine().scene().FindObject("Borders/BorderLeft");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->tag(), "Border");
    EXPECT_NEAR(left->transform().position().y, camera.position().y, 0.05f);
    EXPECT_LT(camera.position().y, -35.0f);

    ball.transform().SetPosition({-halfWidth + 0.5f, camera.position().y + 4.5f, 0.0f});
    ball.col2D->SetEnabled(true);
    ball.rigid2D->SetVelocity({-2.0f, 0.0f});
    // Stops at the first frame in which the wall has turned the ball round, when 2.0 * 0.8 = 1.6
    // can be read; the limit of 40 frames keeps a missing wall from hanging the test.
    for (int i = 0; i < 40 && ball.rigid2D->velocity().x < 0.0f; ++i) game.Frames(1);
    EXPECT_NEAR(ball.rigid2D->velocity().x, 1.6f, 1e-3f);
    EXPECT_NEAR(ball.rigid2D->velocity().y, 0.0f, 1e-3f);
    // The ball's left edge, its centre less the scaled radius, may sink at most 0.01 into the
    // wall.
    EXPECT_GT(
        ball.transform().position().x - ball.col2D->radius() * ball.transform().lossyScale().x,
        -halfWidth - 0.01f);
}

TEST(StageBorders, LeavingTheTopOrBottomZoneEndsACameraPush) {
    StageTestGame game;
    game.Frames(2);
    game.Play();
    game.Frames(1);
    PlayerController& ball = game.ball();
    ball.rigid2D->SetGravityScale(0.0f);
    ball.rigid2D->SetVelocity({0.0f, 0.0f});
    for (const char* zone : {"Borders/TopBorder", "Borders/BottomBorder"}) {
        SCOPED_TRACE(zone);
        GameObject* object = game.app.engine().scene().FindObject(zone);
        ASSERT_NE(object, nullptr);
        ball.transform().SetPosition(object->transform().position());
        // The zone has to register the ball before the ball can leave it, so frames run between
        // the two moves.
        game.Frames(2);
        CameraController::Instance()->PushDown();
        ball.transform().SetPosition({0.0f, object->transform().position().y * 0.5f, 0.0f});
        game.Frames(2);
        EXPECT_EQ(CameraController::Instance()->pushDirection, 0.0f);
    }
}
