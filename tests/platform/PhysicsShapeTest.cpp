/*
 * Checks that collider shapes follow their object's scale, mirroring, offset and rotation, both in
 * the bounds they report and in what a falling ball meets. Most checks drop a ball, run the world
 * long enough for it to settle and compare the height of its centre with the surface plus the
 * radius of 0.25. A ball beside the shape, or over one without area, must keep falling instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/EdgeCollider2D.h"
#include "platform/PhysicsTestScene.h"
#include "platform/PolygonCollider2D.h"

using namespace hoopfall::platform;
using hoopfall::platform::testing::ContactLog;
using hoopfall::platform::testing::PhysicsTestScene;

namespace {

// An L on its side: a low arm over x in [1, 2.5] (top 0.4) and a tall post over [2.5, 3] (top 1).
const std::vector<Vector2> kLedge = {{1, 0}, {3, 0}, {3, 1}, {2.5f, 1}, {2.5f, 0.4f}, {1, 0.4f}};

// Steps the whole scene, so other balls in it fall for the same 80 steps. Callers rely on that
// when they check a second ball right after this returns.
float RestingHeight(PhysicsTestScene& s, Rigidbody2D& ball) {
    s.Steps(80);
    return ball.position().y;
}

}  // namespace

TEST(PhysicsShape, MirroredParentMovesShapesWhereTheyAreDrawn) {
    struct Case {
        const char* name;
        bool polygon;
        bool mirrorLive;
    };
    // Mirroring turns the arm's span [1, 2.5] into [-2.5, -1], centred on -1.75, and the post's
    // into [-3, -2.5]. It also reverses the polygon's winding. The offset box copies the arm
    // alone, so its lowest x is -2.5 and it has no post to test.
    const Case cases[] = {{"polygon, mirrored before waking", true, false},
                          {"polygon, mirrored while live", true, true},
                          {"offset box, mirrored before waking", false, false},
                          {"offset box, mirrored while live", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        GameObject& segment = s.Object("Segment", {0, 0});
        if (!c.mirrorLive) segment.transform().SetLocalScale({-1, 1, 1});
        GameObject& ledge = s.Object("Ledge", {0, 0}, &segment.transform());
        Collider2D* shape = nullptr;
        if (c.polygon) {
            shape = &ledge.AddComponent<PolygonCollider2D>(kLedge);
        } else {
            auto& box = ledge.AddComponent<BoxCollider2D>(Vector2{1.5f, 0.4f});
            box.SetOffset({1.75f, 0.2f});
            shape = &box;
        }
        // Gives the live cases a step with the unmirrored shape, so that the scale change below
        // has to replace a shape already in use.
        s.Steps(1);
        if (c.mirrorLive) segment.transform().SetLocalScale({-1, 1, 1});

        Rigidbody2D& drawn = s.Ball("AtDrawnArm", {-1.75f, 2});
        Rigidbody2D& unmirrored = s.Ball("AtUnmirroredArm", {1.75f, 2});
        EXPECT_NEAR(shape->bounds().min().x, c.polygon ? -3.0f : -2.5f, 1e-4f);
        // A convex hull of the ledge would be 0.7 high at the arm's middle, so resting at 0.4 plus
        // the radius also shows that the notch is open.
        EXPECT_NEAR(RestingHeight(s, drawn), 0.4f + 0.25f, 0.03f);
        EXPECT_LT(unmirrored.position().y, -3.0f);
        if (c.polygon) {
            Rigidbody2D& post = s.Ball("AtDrawnPost", {-2.75f, 2});
            EXPECT_NEAR(RestingHeight(s, post), 1.0f + 0.25f, 0.03f)
                << "the concave outline survives";
        }
    }
}

TEST(PhysicsShape, RescaledBoxCollidesAtItsNewSize) {
    PhysicsTestScene s;
    BoxCollider2D& box = s.Box("Zoomer", {0, 0}, {1.0f, 0.2f});
    auto& boxLog = box.gameObject().AddComponent<ContactLog>();
    // At four times its width the box reaches x = 2. This ball is over it only after the growth,
    // and the other, whose left edge is at 2.25, stays clear.
    Rigidbody2D& inside = s.Ball("InsideNewSize", {1.5f, 1});
    Rigidbody2D& outside = s.Ball("OutsideNewSize", {2.5f, 1});
    // Scale x from 1 to 4 over the first ten frames, as a tween would.
    for (int frame = 1; frame <= 10; ++frame) {
        box.transform().SetLocalScale({1.0f + 0.3f * frame, 1.0f, 1.0f});
        s.Steps(1);
    }
    EXPECT_NEAR(box.bounds().size.x, 4.0f, 1e-4f);
    s.Steps(60);
    EXPECT_NEAR(inside.position().y, 0.1f + 0.25f, 0.03f);
    EXPECT_LT(outside.position().y, -2.0f);

    // Growing on under the resting ball is not a new collision.
    for (int frame = 1; frame <= 10; ++frame) {
        box.transform().SetLocalScale({4.0f + 0.1f * frame, 1.0f, 1.0f});
        s.Steps(1);
    }
    // The log sits on the box, so it names the ball. Ten more size changes under a touching ball
    // must not add a second entry, and the outside ball is already below when the box widens to x
    // = 2.5.
    EXPECT_EQ(boxLog.events, std::vector<std::string>{"hit:InsideNewSize"});
}

TEST(PhysicsShape, EdgesCollideFromBothSides) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        PhysicsTestScene s;
        s.Object("Floor", {0, 0})
            .AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-2, 0}, {0, 0}, {2, 0}});
        // For side -1 gravity pulls upwards and the ball starts at y = -1, so it meets the edge
        // from below and rests at -0.25.
        Physics2D::SetGravity({0.0f, -9.81f * side});
        Rigidbody2D& ball = s.Ball("Ball", {0.5f, side});
        EXPECT_NEAR(RestingHeight(s, ball), side * 0.25f, 0.03f);
    }
}

TEST(PhysicsShape, BoundsFollowOffsetScaleAndRotation) {
    struct Case {
        const char* name;
        Vector3 scale;
        float angle;
        Vector2 center;
        Vector2 size;
    };
    // A 2 x 1 box offset by (1, 0) on an object at (10, 0).
    const Case cases[] = {
        {"plain", {1, 1, 1}, 0.0f, {11, 0}, {2, 1}},
        {"scaled", {2, 3, 1}, 0.0f, {12, 0}, {4, 3}},
        {"mirrored", {-1, 1, 1}, 0.0f, {9, 0}, {2, 1}},
        {"turned", {1, 1, 1}, 90.0f, {10, 1}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        BoxCollider2D& box = s.Box("Box", {10, 0}, {2.0f, 1.0f});
        box.SetOffset({1, 0});
        box.transform().SetLocalScale(c.scale);
        box.transform().SetLocalEulerAngles({0, 0, c.angle});
        // Read without a step in between, so the bounds must reflect the new transform at once.
        Bounds2D b = box.bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
        EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
        EXPECT_NEAR(b.size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(b.size.y, c.size.y, 1e-4f);
    }
    PhysicsTestScene s;
    GameObject& o = s.Object("Circle", {1, 1});
    // The diameter of 1 is multiplied by the larger factor, 2, on both axes, since the shape has
    // to stay a circle.
    o.transform().SetLocalScale({2, 0.5f, 1});
    auto& circle = o.AddComponent<CircleCollider2D>(0.5f);
    EXPECT_NEAR(circle.bounds().size.x, 2.0f, 1e-5f) << "a circle takes the larger scale";
    EXPECT_NEAR(circle.bounds().size.y, 2.0f, 1e-5f);
}

TEST(PhysicsShape, DegenerateShapesStayOutOfTheWorld) {
    PhysicsTestScene s;
    BoxCollider2D& flat = s.Box("Flat", {0, 0}, {2.0f, 0.0f});
    auto& line =
        s.Object("Line", {0, 0})
            .AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-1, 0}, {0, 0}, {1, 0}});
    Rigidbody2D& ball = s.Ball("Ball", {0, 1});
    s.Steps(40);
    EXPECT_LT(ball.position().y, -1.0f);

    // Growing back from nothing makes them solid again.
    flat.SetSize({2.0f, 0.2f});
    line.SetPoints({{-1, 0}, {1, 0}, {0, 0.1f}});
    ball.transform().SetLocalPosition({0, 1, 0});
    // The ball has been falling for 40 steps; moving it back up alone would leave it that speed.
    ball.SetVelocity({});
    EXPECT_GT(RestingHeight(s, ball), 0.0f);
}
