/*
 * Checks that hinge, distance and fixed joints hold their bodies as set up and let go when they
 * are disabled or lose their partner. The hinge tests share a plank pinned at the world origin,
 * and PivotDrift measures how far its pinned end has strayed. Other tests hang a ball or a load
 * from a point or from a second body. Gravity stays on except in the motor test, so a joint that
 * does not hold shows up as a fall.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DistanceJoint2D.h"
#include "platform/FixedJoint2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsTestScene.h"

using namespace hoopfall::platform;
using hoopfall::platform::testing::PhysicsTestScene;

namespace {

// A 1 x 0.2 plank whose left end is at the origin, hinged there to the world.
struct Plank {
    Rigidbody2D& body;
    HingeJoint2D& hinge;
};

// The position is local to the parent, so a mirrored parent puts the plank on the left with its
// pinned end still at the origin.
Plank HingedPlank(PhysicsTestScene& s, Transform* parent = nullptr) {
    GameObject& o = s.Object("Plank", {0.5f, 0}, parent);
    o.AddComponent<BoxCollider2D>(Vector2{1.0f, 0.2f});
    auto& body = o.AddComponent<Rigidbody2D>();
    auto& hinge = o.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-0.5f, 0});
    return {body, hinge};
}

// Takes the anchor from the plank's local space to the world and returns its distance from the
// origin, so it only fits a hinge pinned there.
float PivotDrift(const Plank& p) {
    return p.body.transform().TransformPoint(p.hinge.anchor()).Magnitude();
}

}  // namespace

TEST(PhysicsJoint, HingeHoldsItsBodyUntilDisabledAndAgainWhenReenabled) {
    PhysicsTestScene s;
    Plank plank = HingedPlank(s);
    EXPECT_EQ(plank.hinge.connectedAnchor(), Vector2(0, 0)) << "placed on the anchor";
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        s.Steps(1);
        EXPECT_LT(PivotDrift(plank), 0.01f);
        // Kept for every step, because after 100 steps the plank may have swung back up. Its
        // centre hangs 0.5 below the pin at the lowest point.
        lowest = std::min(lowest, plank.body.position().y);
    }
    EXPECT_LT(lowest, -0.45f) << "swings down about the pin";

    plank.hinge.SetEnabled(false);
    s.Steps(50);
    EXPECT_LT(plank.body.position().y, -3.0f) << "falls free without the joint";

    // Puts the plank back in its starting pose and at rest before the joint returns, so that the
    // anchored end is at the origin again.
    plank.body.transform().SetLocalPosition({0.5f, 0, 0});
    plank.body.transform().SetLocalEulerAngles({});
    plank.body.SetVelocity({});
    plank.body.SetAngularVelocity(0.0f);
    plank.hinge.SetEnabled(true);
    s.Steps(100);
    EXPECT_LT(PivotDrift(plank), 0.01f);
    EXPECT_NEAR(Vector2::Distance(plank.body.position(), {0, 0}), 0.5f, 0.01f);
}

TEST(PhysicsJoint, JointAddedBeforeItsBodyIsBuiltWhenTheBodyComes) {
    PhysicsTestScene s;
    GameObject& o = s.Object("Plank", {0.5f, 0});
    // With no body on the object yet, the hinge has nothing to hold, so it must wait and keep its
    // anchor until the body is added.
    auto& hinge = o.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-0.5f, 0});
    o.AddComponent<BoxCollider2D>(Vector2{1.0f, 0.2f});
    auto& body = o.AddComponent<Rigidbody2D>();
    s.Steps(50);
    EXPECT_LT(PivotDrift({body, hinge}), 0.01f);
}

TEST(PhysicsJoint, HingeLimitsFollowAMirroredObject) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        PhysicsTestScene s;
        GameObject& segment = s.Object("Segment", {0, 0});
        if (mirrored) segment.transform().SetLocalScale({-1, 1, 1});
        Plank plank = HingedPlank(s, &segment.transform());
        plank.hinge.SetUseLimits(true);
        plank.hinge.SetLimits(-20.0f, 0.0f);
        s.Steps(150);
        EXPECT_LT(PivotDrift(plank), 0.01f);
        // Gravity turns the plank down against its limit, on the side it is drawn.
        EXPECT_NEAR(plank.hinge.jointAngle(), -20.0f, 1.0f);
        EXPECT_NEAR(plank.body.transform().localEulerAngles().z, -20.0f, 1.0f);
        // Mirroring reverses the sense of rotation in the world, so a local angle of -20 becomes
        // +20. The centre is then 0.5 * cos(20 degrees), about 0.47, from the pin on the mirrored
        // side.
        EXPECT_NEAR(plank.body.rotation(), mirrored ? 20.0f : -20.0f, 1.0f);
        EXPECT_NEAR(plank.body.position().x, mirrored ? -0.47f : 0.47f, 0.01f);
    }
}

TEST(PhysicsJoint, HingeMotorTurnsTheBody) {
    PhysicsTestScene s;
    Physics2D::SetGravity({});
    Plank plank = HingedPlank(s);
    plank.hinge.SetUseMotor(true);
    plank.hinge.SetMotorSpeed(90.0f);
    s.Steps(50);
    // One second at 90 degrees per second, with some slack for the motor to reach its speed.
    EXPECT_NEAR(plank.hinge.jointAngle(), 90.0f, 2.0f);
    EXPECT_NEAR(plank.body.angularVelocity(), 90.0f, 0.5f);
}

TEST(PhysicsJoint, DistanceJointIsARodOrARope) {
    for (bool rope : {false, true}) {
        SCOPED_TRACE(rope);
        PhysicsTestScene s;
        Rigidbody2D& ball = s.Ball("Ball", {0, -1});
        auto& joint = ball.gameObject().AddComponent<DistanceJoint2D>();
        // Turned off first, so that the anchor set next stays at the origin and is not worked out
        // from the ball's own position.
        joint.SetAutoConfigureConnectedAnchor(false);
        joint.SetConnectedAnchor({0, 0});
        joint.SetMaxDistanceOnly(rope);
        EXPECT_NEAR(joint.distance(), 1.0f, 1e-5f) << "measured when built";
        // The upward part heads for the pin. On a rope the ball flies free, about 0.46 up and 0.31
        // across at its peak, some 0.62 from the pin. A rod allows only the sideways part.
        ball.SetVelocity({1.0f, 3.0f});
        float closest = 1.0f, farthest = 1.0f;
        for (int i = 0; i < 60; ++i) {
            s.Steps(1);
            float d = ball.position().Magnitude();
            closest = std::min(closest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_LT(farthest, 1.02f);
        if (rope) {
            EXPECT_LT(closest, 0.8f) << "a rope goes slack";
        } else {
            EXPECT_GT(closest, 0.98f);
        }
    }
}

TEST(PhysicsJoint, FixedJointCarriesTheBodyWithItsPartner) {
    PhysicsTestScene s;
    GameObject& carrier = s.Object("Carrier", {0, 0});
    carrier.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
    auto& carrierBody = carrier.AddComponent<Rigidbody2D>();
    carrierBody.SetKinematic(true);
    Rigidbody2D& load = s.Ball("Load", {1, 0});
    auto& weld = load.gameObject().AddComponent<FixedJoint2D>();
    weld.SetConnectedBody(&carrierBody);
    EXPECT_EQ(weld.connectedAnchor(), Vector2(1, 0)) << "in the carrier's local space";
    for (int i = 1; i <= 50; ++i) {
        // Moves the carrier 0.04 per step, 2 units in all, so the load should end near x = 1 + 2 =
        // 3.
        carrier.transform().SetLocalPosition({0.04f * i, 0, 0});
        s.Steps(1);
    }
    // Gives the load time to catch up with the carrier, which moves by its transform.
    s.Steps(20);
    EXPECT_NEAR(load.position().x, 3.0f, 0.05f);
    EXPECT_NEAR(load.position().y, 0.0f, 0.05f);
}

TEST(PhysicsJoint, DestroyingTheConnectedBodyFreesTheJoint) {
    PhysicsTestScene s;
    GameObject& anchor = s.Object("Anchor", {0, 0});
    anchor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& ball = s.Ball("Ball", {1, 0});
    auto& joint = ball.gameObject().AddComponent<DistanceJoint2D>();
    joint.SetConnectedBody(anchor.GetComponent<Rigidbody2D>());
    s.Steps(20);
    EXPECT_NEAR(ball.position().Magnitude(), 1.0f, 0.02f);

    s.engine.scene().DestroyImmediate(anchor);
    // The reference must be cleared at once, before a step could use the destroyed body.
    EXPECT_EQ(joint.connectedBody(), nullptr);
    s.Steps(50);
    EXPECT_LT(ball.position().y, -3.0f);

    // Given a new partner, the live joint holds on to it.
    GameObject& other = s.Object("OtherAnchor", ball.position() + Vector2{0, 1});
    auto& otherBody = other.AddComponent<Rigidbody2D>();
    otherBody.SetBodyType(RigidbodyType2D::Static);
    // The new partner is exactly 1 unit above the ball, the same as the old distance, so the check
    // below holds whether the length is kept or measured again.
    joint.SetConnectedBody(&otherBody);
    s.Steps(20);
    EXPECT_NEAR(Vector2::Distance(ball.position(), otherBody.position()), 1.0f, 0.02f);
}
