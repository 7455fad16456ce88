/*
 * Exercises three small movement helpers: bodies that mirror each other, an object that copies a
 * target's position, and a limit on spin. MirroredPair links two MovementMirrorers as each other's
 * follower and throws a ball to choose the leader, after which a test moves the leader by hand and
 * steps the engine to see the other body answer. The other tests build a fresh scene per case and
 * run one or two frames.
 */
#include <gtest/gtest.h>

#include "PieceTestScene.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/RotationLimitor.h"
#include "pieces/TargetFollower.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "stage/Constants.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::PieceTestScene;

namespace {

/// Two pushable boxes that mirror each other, and a ball to push them with, without gravity.
struct MirroredPair {
    PieceTestScene scene;
    MovementMirrorer& a = Body("A", -2.0f);
    MovementMirrorer& b = Body("B", 2.0f);
    GameObject& ballObject = scene.Object("Ball", {0.0f, 20.0f, 0.0f});
    Rigidbody2D& ball = ballObject.AddComponent<Rigidbody2D>();

    MirroredPair() {
        // Has to come after the scene member is built, since the scene's constructor sets the
        // global gravity back to its default.
        Physics2D::SetGravity({0.0f, 0.0f});
        // Each body follows the other, so either can lead; which one does is settled by the ball's
        // touch.
        a.Follower = &b.transform();
        b.Follower = &a.transform();
        ballObject.SetTag(std::string(Constants::Tag::Player));
        ballObject.AddComponent<CircleCollider2D>(0.2f);
    }
    // Called from the member initialisers of `a` and `b`, so it may use only `scene`, which is
    // declared before them.
    MovementMirrorer& Body(const char* name, float x) {
        GameObject& o = scene.Object(name, {x, 0.0f, 0.0f});
        o.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
        auto& mirror = o.AddComponent<MovementMirrorer>();
        mirror.Rigid2D = &o.AddComponent<Rigidbody2D>();
        return mirror;
    }
    /// Throws the ball at `target` from 2.5 units beside it and steps until it leads.
    void Touch(MovementMirrorer& target) {
        const float x = target.transform().position().x;
        // Throws from the outer side, so the ball does not meet the other body on its way: for A
        // at -2 it starts at -4.5 and flies right, for B at 2 it starts at 4.5 and flies left.
        const float side = x < 0.0f ? -1.0f : 1.0f;
        ballObject.transform().SetPosition({x + side * 2.5f, 0.0f, 0.0f});
        ball.SetVelocity({-side * 8.0f, 0.0f});
        // The gap is 2.5 - 0.25 - 0.2 = 2.05 units, covered at speed 8 in about 0.26 s. The limit
        // of 100 steps just ends the loop if contact never comes.
        for (int i = 0; i < 100 && !target.IsMaster; ++i)
            scene.engine.RunFrame(Time::fixedDeltaTime());
        ASSERT_TRUE(target.IsMaster);
        // Parked far off and stopped, so the ball cannot push a body again during the rest of the
        // test.
        ballObject.transform().SetPosition({0.0f, 20.0f, 0.0f});
        ball.SetVelocity({});
    }
    void Step() { scene.engine.RunFrame(Time::fixedDeltaTime()); }
};

}  // namespace

TEST(MirroredPairs, NoOneLeadsUntilTheBallTouchesABody) {
    MirroredPair pair;
    pair.scene.RunUntil(1.0);
    EXPECT_FALSE(pair.a.IsMaster);
    EXPECT_FALSE(pair.b.IsMaster);
}

// Moves the leader by a known amount and expects the opposite x movement from the follower, then
// hands the lead to the other body and repeats it the other way round.
TEST(MirroredPairs, TheFollowerCopiesTheLeadersMovementMirroredAndLeadershipMovesOnTouch) {
    MirroredPair pair;
    pair.Touch(pair.a);
    EXPECT_FALSE(pair.b.IsMaster);
    // Stops the drift left over from the ball's push, so that the 0.3 set below is the only
    // movement of the leader to be copied.
    pair.a.Rigid2D->SetVelocity({});
    pair.Step();  // the follower catches up with the push
    const float bBefore = pair.b.transform().localPosition().x;
    const Vector3 aNow = pair.a.transform().localPosition();
    pair.a.transform().SetLocalPosition(aNow + Vector3{0.3f, 0.0f, 0.0f});
    pair.Step();
    EXPECT_NEAR(pair.b.transform().localPosition().x, bBefore - 0.3f, 1e-5f);
    EXPECT_NEAR(pair.a.moveDelta.x, 0.3f, 1e-5f);

    // Gives the old leader a speed on purpose, so that the check for zero velocity shows it was
    // stopped when it lost the lead.
    pair.a.Rigid2D->SetVelocity({0.5f, 0.0f});
    pair.Touch(pair.b);
    EXPECT_FALSE(pair.a.IsMaster);
    EXPECT_EQ(pair.a.Rigid2D->velocity(), (Vector2{0.0f, 0.0f}));
    pair.b.Rigid2D->SetVelocity({});
    pair.Step();
    const float bAt = pair.b.transform().localPosition().x,
                aAt = pair.a.transform().localPosition().x;
    pair.b.transform().SetLocalPosition({bAt - 0.2f, 0.0f, 0.0f});
    pair.Step();
    EXPECT_NEAR(pair.a.transform().localPosition().x, aAt + 0.2f, 1e-5f);
}

// A body outside its limits is cut back on each axis and its z becomes 0, as (1.5, 0.2, 0.7) turns
// into (1, 0.2, 0). The last case lies inside the box and keeps its z of 0.7, so a body within its
// limits is left alone.
TEST(MirroredPairs, AClampedBodyIsPutBackInsideItsBoxInTheSameFrame) {
    struct Case {
        Vector3 pushedTo;
        Vector3 expected;
    };
    for (const Case& c : {Case{{1.5f, 0.2f, 0.7f}, {1.0f, 0.2f, 0.0f}},
                          Case{{-2.0f, 3.0f, 0.5f}, {-1.0f, 1.0f, 0.0f}},
                          Case{{0.5f, -1.5f, 0.5f}, {0.5f, -1.0f, 0.0f}},
                          Case{{0.5f, 0.5f, 0.7f}, {0.5f, 0.5f, 0.7f}}}) {
        PieceTestScene scene;
        GameObject& o = scene.Object("Body");
        auto& mirror = o.AddComponent<MovementMirrorer>();
        mirror.hasLimit = true;
        mirror.minLimit = {-1.0f, -1.0f};
        mirror.maxLimit = {1.0f, 1.0f};
        o.transform().SetLocalPosition(c.pushedTo);
        scene.Frames(1);
        EXPECT_EQ(o.transform().localPosition(), c.expected) << c.pushedTo.x << "," << c.pushedTo.y;
    }
}

// The second target position shows that following goes on after the first frame. The axis not
// followed keeps its starting -1, and z stays 5 in each mode.
TEST(TargetFollowers, CopyTheTargetsXYOrBothEveryFrame) {
    struct Case {
        Direction direction;
        bool x;
        bool y;
    };
    for (const Case& c :
         {Case{Direction::Horizontal, true, false}, Case{Direction::Vertical, false, true},
          Case{Direction::Both, true, true}}) {
        PieceTestScene scene;
        GameObject& target = scene.Object("Target", {2.0f, 3.0f, 1.0f});
        GameObject& o = scene.Object("Follower", {-1.0f, -1.0f, 5.0f});
        auto& follower = o.AddComponent<TargetFollower>();
        follower.target = &target.transform();
        follower.followDirection = c.direction;
        for (Vector3 at : {Vector3{2.0f, 3.0f, 1.0f}, Vector3{-4.0f, 7.5f, 2.0f}}) {
            target.transform().SetPosition(at);
            scene.Frames(1);
            const Vector3 p = o.transform().position();
            EXPECT_FLOAT_EQ(p.x, c.x ? at.x : -1.0f) << static_cast<int>(c.direction);
            EXPECT_FLOAT_EQ(p.y, c.y ? at.y : -1.0f) << static_cast<int>(c.direction);
            EXPECT_FLOAT_EQ(p.z, 5.0f);
        }
    }
}

// The limit is 360 degrees per second in either direction and keeps the sign, so -1000 becomes
// -360, while 100 passes unchanged.
TEST(RotationLimitors, CutTheSpinBackToTheLimitAtEveryStep) {
    struct Case {
        float spin;
        float expected;
    };
    for (const Case& c : {Case{720.0f, 360.0f}, Case{-1000.0f, -360.0f}, Case{100.0f, 100.0f}}) {
        PieceTestScene scene;
        Physics2D::SetGravity({0.0f, 0.0f});
        GameObject& o = scene.Object("Spinner");
        o.AddComponent<CircleCollider2D>(0.5f);
        auto& body = o.AddComponent<Rigidbody2D>();
        // Without drag the spin changes only through the limiter, so the case of 100 can be
        // compared with its starting value.
        body.SetAngularDrag(0.0f);
        o.AddComponent<RotationLimitor>().rigid2D = &body;
        body.SetAngularVelocity(c.spin);
        scene.engine.RunFrame(Time::fixedDeltaTime());
        EXPECT_NEAR(body.angularVelocity(), c.expected, 1e-3f) << c.spin;
    }
}
