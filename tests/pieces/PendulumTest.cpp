/*
 * Checks a simulated pendulum against the mathematics of a linear one, then its placement, its
 * rest position and its pause and resume. Most tests let the engine advance the swing and read the
 * angle `theta_k1` and angular speed `omega_k1`; the placement test sets the angle and calls the
 * two conversion methods itself, without running a frame.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "PieceTestScene.h"
#include "pieces/Pendulum.h"
#include "platform/Mathf.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::PieceTestScene;

TEST(Pendulums, SwingsBetweenPlusAndMinusThirtyWithThePeriodOfALinearPendulum) {
    PieceTestScene scene;
    auto& pendulum = scene.Object("Pendulum").AddComponent<Pendulum>();
    // A linear pendulum's period is 2 * pi * sqrt(L / g), here with L = 9.81 and g = 0.81:
    // sqrt(12.11) is 3.48, times 6.283 gives 21.9 s, whatever the amplitude.
    const double period = 2.0 * Mathf::PI * std::sqrt(9.81 / 0.81);  // about 21.9 s
    std::vector<double> upwardCrossings;
    float highest = -1e9f, lowest = 1e9f;
    float before = pendulum.theta_k1;
    for (int step = 1; step <= 2400; ++step) {  // 48 s: more than two periods
        scene.engine.RunFrame(Time::fixedDeltaTime());
        const float theta = pendulum.theta_k1;
        highest = std::max(highest, theta);
        lowest = std::min(lowest, theta);
        // Interpolates the moment of crossing within the step: going from -0.1 to 0.3 gives -0.1 /
        // -0.4 = 0.25, a quarter of the way in. Testing below zero before and not below zero after
        // counts a crossing once.
        if (before < 0.0f && theta >= 0.0f)
            upwardCrossings.push_back(Time::fixedDeltaTime() *
                                      (step - 1 + before / (before - theta)));
        before = theta;
        EXPECT_EQ(pendulum.swooshOn, std::fabs(pendulum.angle) < 20.0f) << "step " << step;
        if (step > 1 && pendulum.omega_k1 != 0.0f) {  // lastX starts at 0, not at the start x
            // The signs are opposite because x is -L * sin(theta): a growing angle carries the
            // body to the left.
            EXPECT_EQ(pendulum.moveDirection, pendulum.omega_k1 > 0 ? -1 : 1) << "step " << step;
        }
    }
    EXPECT_NEAR(highest, 30.0f, 0.2f);
    EXPECT_NEAR(lowest, -30.0f, 0.2f);
    // Starting from +30, the swing rises through zero after 3/4 and 7/4 of a period, near 16.4 s
    // and 38.3 s; the third time would be past the 48 s run.
    ASSERT_EQ(upwardCrossings.size(), 2u);
    EXPECT_NEAR(upwardCrossings[1] - upwardCrossings[0], period, 0.05);
}

// Expects the position (-L * sin(theta), -L * cos(theta)) and a tilt of -1.1 times the angle, so
// 30 degrees gives -33.
TEST(Pendulums, HangsStraightDownAtZeroAndTiltsByMoreThanItsSwing) {
    struct Case {
        float theta;
        Vector3 position;
        float angleZ;
    };
    const float L = 9.81f;
    for (const Case& c : {Case{0.0f, {0.0f, -L, 0.0f}, 0.0f},
                          Case{30.0f, {-L * 0.5f, -L * std::sqrt(3.0f) * 0.5f, 0.0f}, -33.0f},
                          Case{-30.0f, {L * 0.5f, -L * std::sqrt(3.0f) * 0.5f, 0.0f}, 33.0f}}) {
        PieceTestScene scene;
        GameObject& o = scene.Object("Pendulum");
        // The starting z angle of 5 must be replaced, not added to, while the x angle of 180 has
        // to survive.
        o.transform().SetLocalEulerAngles({180.0f, 0.0f, 5.0f});
        auto& pendulum = o.AddComponent<Pendulum>();
        pendulum.theta_k1 = c.theta;
        pendulum.PolarToCartesian();
        pendulum.RotateWithMotion(o.transform());
        const Vector3 p = o.transform().localPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f) << c.theta;
        EXPECT_NEAR(p.y, c.position.y, 1e-4f) << c.theta;
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.angleZ, 1e-4f) << c.theta;
        EXPECT_FLOAT_EQ(o.transform().localEulerAngles().x, 180.0f);  // x and y angles kept
    }
}

TEST(Pendulums, APendulumStartedAtRestAtTheBottomStaysThere) {
    PieceTestScene scene;
    GameObject& o = scene.Object("Pendulum");
    // Inactive until the starting angle is set, because the pendulum takes it up when it comes
    // alive.
    o.SetActive(false);
    auto& pendulum = o.AddComponent<Pendulum>();
    pendulum.initAngle = 0.0f;
    o.SetActive(true);
    scene.RunUntil(1.0);
    EXPECT_NEAR(o.transform().localPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(o.transform().localPosition().y, -9.81f, 1e-5f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 0.0f, 1e-6f);
}

TEST(Pendulums, AReusedSegmentResumesTheSwingWhereItStopped) {
    PieceTestScene scene;
    GameObject& segment = scene.Object("TrapGroup3");
    auto& pendulum = scene.Object("Pendulum", {}, &segment.transform()).AddComponent<Pendulum>();
    scene.RunUntil(2.0);
    const float theta = pendulum.theta_k1, omega = pendulum.omega_k1;
    // Makes sure the swing has left its starting angle; otherwise a restart could pass for a
    // resume.
    ASSERT_LT(theta, 30.0f);
    segment.SetActive(false);
    scene.RunUntil(4.0);
    segment.SetActive(true);
    EXPECT_FLOAT_EQ(pendulum.theta_k1, theta);
    EXPECT_FLOAT_EQ(pendulum.omega_k1, omega);
}
