/*
 * Checks how a Rigidbody2D moves and how it stays in step with its object's transform, its
 * colliders and the physics world. Most tests build a fresh PhysicsTestScene, set up objects,
 * advance a number of fixed steps and compare the result with values worked out from the step
 * length. Gravity is shared by all of Physics2D and goes back to its default with a new scene, so
 * it has to be changed after the scene is made. The last test builds the engine and Physics2D by
 * hand, because it must destroy one before the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/FixedJoint2D.h"
#include "platform/Mathf.h"
#include "platform/PhysicsTestScene.h"

using namespace hoopfall::platform;
using hoopfall::platform::testing::PhysicsTestScene;

namespace {

// The literal expectations below count 50 steps as one second, so they hold only while this is
// 0.02.
constexpr float kStep = Time::fixedDeltaTime();

}  // namespace

TEST(PhysicsBody, FallsUnderGravityScaledPerBody) {
    for (float scale : {1.0f, 0.6f, 0.0f, -1.0f}) {
        SCOPED_TRACE(scale);
        PhysicsTestScene s;
        Rigidbody2D& ball = s.Ball("Ball", {0, 0});
        ball.SetGravityScale(scale);
        const int steps = 50;
        s.Steps(steps);
        float g = Physics2D::kDefaultGravity.y * scale;
        EXPECT_NEAR(ball.velocity().y, g * steps * kStep, 1e-3f);
        // Semi-implicit Euler: the position sums the velocities after each step.
        float y = g * kStep * kStep * steps * (steps + 1) / 2.0f;
        // With scale 1, 50 steps give y = -9.81 * 0.0004 * 1275, about -5.003. The textbook g * t
        // * t / 2 would give -4.905, which is outside the tolerance.
        EXPECT_NEAR(ball.transform().position().y, y, 1e-3f);
        EXPECT_NEAR(ball.position().y, y, 1e-3f);
    }
}

TEST(PhysicsBody, GlobalGravityIsSettableAndReversible) {
    {
        PhysicsTestScene s;
        // The scope ends while gravity is still changed, so the check below fails if the value
        // outlives its scene.
        Physics2D::SetGravity({0.0f, 3.0f});
    }
    PhysicsTestScene s;
    EXPECT_EQ(Physics2D::gravity(), Physics2D::kDefaultGravity)
        << "a new world starts from the default";
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(25);
    EXPECT_NEAR(ball.velocity().y, -9.81f * 0.5f, 1e-3f);

    Vector2 g = Physics2D::gravity();
    Physics2D::SetGravity({-g.x, -g.y});
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.0f, 9.81f));
    // The speed is -4.905 after the first 25 steps. Fifty reversed steps add 9.81 and bring it to
    // +4.905, and 25 more under the old gravity bring it back to 0.
    s.Steps(50);
    EXPECT_NEAR(ball.velocity().y, 9.81f * 0.5f, 1e-3f)
        << "the live world uses the new gravity at once";

    Physics2D::SetGravity(g);
    s.Steps(25);
    EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-3f);
}

TEST(PhysicsBody, VelocitiesRoundTripInDegreesAndMoveTheTransform) {
    for (bool setBeforeWake : {false, true}) {
        SCOPED_TRACE(setBeforeWake);
        PhysicsTestScene s;
        GameObject& o = s.Object("Spinner", {1, 2});
        // With the object inactive, the setters below run before the body is woken, and their
        // values must still be there after SetActive(true).
        if (setBeforeWake) o.SetActive(false);
        o.AddComponent<CircleCollider2D>(0.25f);
        auto& body = o.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        // Any drag would eat into the spin, and the turn would fall short of 90 degrees.
        body.SetAngularDrag(0.0f);
        body.SetVelocity({3.0f, -2.0f});
        body.SetAngularVelocity(90.0f);
        o.SetActive(true);
        EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-4f);
        EXPECT_EQ(body.velocity(), Vector2(3.0f, -2.0f));

        s.Steps(50);
        // Fifty steps are one second: 90 degrees of turn, x = 1 + 3 = 4 and y = 2 - 2 = 0.
        EXPECT_NEAR(o.transform().eulerAngles().z, 90.0f, 0.01f);
        EXPECT_NEAR(body.rotation(), 90.0f, 0.01f);
        EXPECT_NEAR(o.transform().position().x, 4.0f, 1e-3f);
        EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-3f);
    }
}

TEST(PhysicsBody, ImpulsesAndTorquesUseTheBodysMass) {
    PhysicsTestScene s;
    Rigidbody2D& ball = s.Ball("Ball", {0, 0}, 0.25f);
    ball.SetGravityScale(0.0f);
    ball.SetAngularDrag(0.0f);
    float densityMass = ball.mass();
    // The expected mass is the bare area of the circle, about 0.196, which means a density of 1.
    EXPECT_NEAR(densityMass, Mathf::PI * 0.25f * 0.25f, 1e-4f);

    // An angular impulse as small as a hop's spin turns a small ball.
    float inertia = 0.5f * densityMass * 0.25f * 0.25f;
    ball.AddTorque(0.03f, ForceMode2D::Impulse);
    // The inertia of a disc is m * r * r / 2, here about 0.00614, so the impulse gives about 4.89
    // rad/s or 280 degrees per second.
    EXPECT_NEAR(ball.angularVelocity(), 0.03f / inertia * Mathf::Rad2Deg, 0.5f);

    ball.SetMass(2.0f);
    EXPECT_FLOAT_EQ(ball.mass(), 2.0f);
    ball.SetVelocity({});
    // Scaling the impulse by the mass cancels the division by it, so the velocity comes out as (3,
    // 1) for whatever mass is set.
    ball.AddForce(Vector2{3.0f, 1.0f} * ball.mass(), ForceMode2D::Impulse);
    EXPECT_NEAR(ball.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(ball.velocity().y, 1.0f, 1e-4f);

    // A force acts over one step.
    ball.SetVelocity({});
    ball.AddForce({100.0f, 0.0f});
    s.Steps(1);
    // 100 / 2 * 0.02 is 1 unit per second. The second step must leave it there, while a force that
    // was kept would make it 2.
    EXPECT_NEAR(ball.velocity().x, 100.0f / 2.0f * kStep, 1e-4f);
    s.Steps(1);
    EXPECT_NEAR(ball.velocity().x, 100.0f / 2.0f * kStep, 1e-4f) << "forces last one step only";

    // A mass of zero drops the override and returns to the mass taken from the collider's area.
    ball.SetMass(0.0f);
    EXPECT_NEAR(ball.mass(), densityMass, 1e-5f);
}

TEST(PhysicsBody, KinematicBodyIsTeleportedByItsTransform) {
    PhysicsTestScene s;
    GameObject& platform = s.Object("Platform", {0, 0});
    platform.AddComponent<BoxCollider2D>(Vector2{2.0f, 1.0f});
    auto& body = platform.AddComponent<Rigidbody2D>();
    body.SetKinematic(true);
    Rigidbody2D& over = s.Ball("BallOverNewPlace", {5, 2});
    Rigidbody2D& overOld = s.Ball("BallOverOldPlace", {0, 2});
    s.Steps(1);
    platform.transform().SetLocalPosition({5, 0, 0});
    // The drop from y = 2 to the resting height of 0.75 takes about 25 steps, so 70 leave time to
    // settle. The other ball falls freely to about -8.
    s.Steps(70);

    EXPECT_EQ(body.position(), Vector2(5.0f, 0.0f));
    EXPECT_NEAR(over.position().y, 0.5f + 0.25f, 0.03f) << "lands on the platform where it went";
    EXPECT_LT(overOld.position().y, -3.0f) << "nothing left where it was";
    EXPECT_EQ(platform.transform().position().XY(), Vector2(5.0f, 0.0f)) << "kinematic: not pushed";
}

namespace {

// Puts its object at x = 1 in every physics step, as pendulums and followers do.
struct HoldAtOne : Component {
    void FixedUpdate() override { transform().SetLocalPosition({1, 0, 0}); }
};

}  // namespace

TEST(PhysicsBody, MovesMadeInFixedUpdateCountInTheSameStep) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic);
        PhysicsTestScene s;
        Rigidbody2D& body = s.Ball("Held", {0, 0});
        body.SetKinematic(kinematic);
        body.SetGravityScale(0.0f);
        body.SetVelocity({0.0f, 1.0f});
        body.gameObject().AddComponent<HoldAtOne>();
        // The transform set in FixedUpdate has to reach the body before the world steps. The step
        // then adds 1 * 0.02 to y and leaves x alone, and the result goes back to the transform.
        s.Steps(1);
        EXPECT_NEAR(body.position().x, 1.0f, 1e-5f);
        EXPECT_NEAR(body.transform().position().y, kStep, 1e-5f) << "then stepped and written back";
    }
}

TEST(PhysicsBody, MakingABodyKinematicStopsIt) {
    PhysicsTestScene s;
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(10);
    ball.SetKinematic(true);
    EXPECT_TRUE(ball.isKinematic());
    EXPECT_EQ(ball.velocity(), Vector2());
    float y = ball.position().y;
    s.Steps(10);
    EXPECT_EQ(ball.position().y, y);
    // The body starts again from rest, since turning kinematic cleared its velocity.
    ball.SetBodyType(RigidbodyType2D::Dynamic);
    s.Steps(10);
    EXPECT_LT(ball.position().y, y);
}

TEST(PhysicsBody, CodeMovingADynamicBodyTeleportsIt) {
    PhysicsTestScene s;
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(10);
    Vector2 v = ball.velocity();
    ball.transform().SetLocalPosition({7, 7, 0});
    s.Steps(1);
    EXPECT_NEAR(ball.position().x, 7.0f, 1e-4f);
    // After 10 steps v.y is -1.962. The next step makes it -2.158 before moving the ball, so y
    // ends near 7 - 0.043.
    EXPECT_NEAR(ball.position().y, 7.0f + (v.y - 9.81f * kStep) * kStep, 1e-4f)
        << "moved, then stepped once with its velocity kept";
}

TEST(PhysicsBody, DisabledOrUnsimulatedBodyLeavesTheWorld) {
    struct Case {
        const char* name;
        void (*off)(Rigidbody2D&);
        void (*on)(Rigidbody2D&);
    };
    const Case cases[] = {
        {"disabled", [](Rigidbody2D& b) { b.SetEnabled(false); },
         [](Rigidbody2D& b) { b.SetEnabled(true); }},
        {"unsimulated", [](Rigidbody2D& b) { b.SetSimulated(false); },
         [](Rigidbody2D& b) { b.SetSimulated(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        Rigidbody2D& ball = s.Ball("Ball", {0, 0});
        s.Steps(5);
        c.off(ball);
        float y = ball.transform().position().y;
        s.Steps(20);
        EXPECT_EQ(ball.transform().position().y, y);
        RaycastHit2D hit;
        // The ray runs from x = -1 to x = 1 at the ball's height, so it would hit a collider still
        // left in the world.
        EXPECT_FALSE(Physics2D::Raycast({-1, y}, {1, 0}, 2.0f, Physics2D::kAllLayers, hit));
        c.on(ball);
        s.Steps(5);
        EXPECT_LT(ball.transform().position().y, y);
    }
}

TEST(PhysicsBody, CollidersBelowABodyAttachToIt) {
    // The attachment must not depend on the order in which the hierarchy, the colliders and the
    // body come about.
    enum class Order { BodyFirst, CollidersFirst, ReparentedUnderBody };
    for (Order order : {Order::BodyFirst, Order::CollidersFirst, Order::ReparentedUnderBody}) {
        SCOPED_TRACE(static_cast<int>(order));
        PhysicsTestScene s;
        GameObject& root = s.Object("Root", {0, 0});
        GameObject& arm = s.Object(
            "Arm", {1, 0}, order == Order::ReparentedUnderBody ? nullptr : &root.transform());
        Rigidbody2D* body =
            order != Order::CollidersFirst ? &root.AddComponent<Rigidbody2D>() : nullptr;
        auto& armBox = arm.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
        auto& rootCircle = root.AddComponent<CircleCollider2D>(0.5f);
        if (order == Order::CollidersFirst) {
            EXPECT_EQ(armBox.attachedRigidbody(), nullptr) << "static on its own before the body";
            body = &root.AddComponent<Rigidbody2D>();
        }
        if (order == Order::ReparentedUnderBody) {
            EXPECT_EQ(armBox.attachedRigidbody(), nullptr);
            arm.transform().SetParent(&root.transform());
            // Adding a component attaches colliders at once, but a changed parent is only checked
            // here after a step.
            s.Steps(1);
        }
        EXPECT_EQ(armBox.attachedRigidbody(), body);
        EXPECT_EQ(rootCircle.attachedRigidbody(), body);
        // With density 1 the box weighs 1 and the circle of radius 0.5 weighs about 0.785.
        EXPECT_NEAR(body->mass(), 1.0f + Mathf::PI * 0.25f, 1e-4f) << "both shapes weigh";

        s.Steps(20);
        EXPECT_LT(root.transform().position().y, -0.5f);
        EXPECT_NEAR(arm.transform().position().y, root.transform().position().y, 1e-4f);
        EXPECT_NEAR(arm.transform().position().x, 1.0f, 1e-4f) << "the child rides along";
    }
}

// The body a collider belongs to is found again when any of its parents changes, not only its
// own parent; re-parenting elsewhere leaves it as it was.
TEST(PhysicsBody, ColliderFollowsItsHolderUnderABody) {
    PhysicsTestScene s;
    GameObject& root = s.Object("Root", {0, 0});
    auto& body = root.AddComponent<Rigidbody2D>();
    GameObject& holder = s.Object("Holder", {0, 0});
    GameObject& arm = s.Object("Arm", {1, 0}, &holder.transform());
    auto& armBox = arm.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
    s.Steps(1);
    // Only a sibling of the arm gets a new parent here, and no body stands above the holder, so
    // the arm's box must stay unattached.
    s.Object("Other", {4, 0}).transform().SetParent(&holder.transform());
    s.Steps(1);
    EXPECT_EQ(armBox.attachedRigidbody(), nullptr);
    // The arm keeps its own parent. The body appears two levels up, so looking at the direct
    // parent alone would miss it.
    holder.transform().SetParent(&root.transform());
    s.Steps(1);
    EXPECT_EQ(armBox.attachedRigidbody(), &body);
    holder.transform().SetParent(nullptr);
    s.Steps(1);
    EXPECT_EQ(armBox.attachedRigidbody(), nullptr);
}

TEST(PhysicsBody, RecycledBodyComesBackWhole) {
    PhysicsTestScene s;
    GameObject& root = s.Object("Root", {0, 0});
    auto& body = root.AddComponent<Rigidbody2D>();
    GameObject& arm = s.Object("Arm", {1, 0}, &root.transform());
    auto& armBox = arm.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
    s.Steps(5);
    root.SetActive(false);
    EXPECT_EQ(armBox.attachedRigidbody(), nullptr);
    // Moved while inactive, so the body must take its place from the transform when it comes back,
    // not from where it stopped falling.
    root.transform().SetLocalPosition({4, 4, 0});
    body.SetVelocity({});
    root.SetActive(true);
    EXPECT_EQ(armBox.attachedRigidbody(), &body);
    EXPECT_EQ(body.position(), Vector2(4, 4)) << "placed where its object is";
    RaycastHit2D hit;
    // The arm's box is now centred at (5, 4) with its top at y = 4.5, which puts it straight below
    // the start of the ray.
    EXPECT_TRUE(Physics2D::Raycast({5, 6}, {0, -1}, 5, Physics2D::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider, &armBox);
    s.Steps(5);
    EXPECT_LT(root.transform().position().y, 4.0f);
}

TEST(PhysicsBody, SceneMayGoBeforeTheWorld) {
    auto engine = std::make_unique<Engine>();
    Physics2D physics(engine->scene());
    engine->AddSystem(physics);
    GameObject& root = engine->scene().CreateObject("Root");
    root.AddComponent<Rigidbody2D>();
    GameObject& arm = engine->scene().CreateObject("Arm", &root.transform());
    arm.AddComponent<BoxCollider2D>();
    arm.AddComponent<FixedJoint2D>();
    arm.AddComponent<Rigidbody2D>();
    GameObject& sensor = engine->scene().CreateObject("Sensor");
    // Large enough to cover the arm's box at the origin, so one frame opens an overlap that is
    // still open when the scene goes.
    sensor.AddComponent<BoxCollider2D>(Vector2{4.0f, 4.0f}).SetTrigger(true);
    engine->RunFrame(kStep);
    // Destroys the scene with its objects while the physics world lives on, so their components
    // must remove themselves from it on the way out.
    engine.reset();
    RaycastHit2D hit;
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 10, Physics2D::kAllLayers, hit));
    // Nothing of the objects (bodies, fixtures, the open overlaps) is left to trip over.
    physics.BeforeFixedStep();
    physics.FixedStep(kStep);
    physics.AfterFixedStep();
}
