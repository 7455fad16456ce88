#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstring>

#include "platform/Physics2D.h"

using namespace hoopfall::platform;

namespace {

/// A world with a row of static posts, and a tall wall (box and circle) placed by code.
struct PlacedWall {
    b2World world{b2Vec2(0.0f, -10.0f)};
    b2Body* wall = nullptr;

    PlacedWall() {
        for (int i = 0; i < 40; ++i) {
            b2BodyDef def;
            def.position.Set(static_cast<float>(i % 5) - 2.0f, -0.7f * static_cast<float>(i));
            b2PolygonShape post;
            post.SetAsBox(0.2f, 0.2f);
            world.CreateBody(&def)->CreateFixture(&post, 0.0f);
        }
        b2BodyDef def;
        def.position.Set(3.0f, 0.0f);
        wall = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 8.0f);
        wall->CreateFixture(&box, 0.0f);
        b2CircleShape cap;
        cap.m_radius = 0.3f;
        cap.m_p.Set(0.0f, 8.0f);
        wall->CreateFixture(&cap, 0.0f);
    }
    const b2FixtureProxy& Proxy(const b2Fixture& f) const {
        return reinterpret_cast<const b2FixtureProxy&>(f.GetAABB(0));
    }
    b2AABB Fat(const b2Fixture& f) const {
        return world.GetContactManager().m_broadPhase.GetFatAABB(Proxy(f).proxyId);
    }
};

bool SameTransform(const b2Transform& a, const b2Transform& b) {
    return std::memcmp(&a, &b, sizeof(b2Transform)) == 0;
}

bool SameBox(const b2AABB& a, const b2AABB& b) {
    return std::memcmp(&a, &b, sizeof(b2AABB)) == 0;
}

}  // namespace

// A wall riding along a little each step lands bit for bit where SetTransform puts it, its
// broad-phase boxes always hold its fixtures, and it is re-filed a fraction as often.
TEST(PhysicsPlacement, SteadyRideLandsExactlyAndIsRefiledRarely) {
    PlacedWall placed, plain;
    int placedRefiles = 0, plainRefiles = 0;
    for (int step = 1; step <= 60; ++step) {
        // Down at the falling ball's pace, turning a hair now and then.
        const float y = -0.08f * static_cast<float>(step);
        const float angle = step % 20 == 0 ? 0.001f * static_cast<float>(step) : 0.0f;
        const b2AABB placedBefore = placed.Fat(*placed.wall->GetFixtureList());
        const b2AABB plainBefore = plain.Fat(*plain.wall->GetFixtureList());
        Physics2D::PlaceBody(*placed.wall, {3.0f, y}, angle);
        plain.wall->SetTransform(b2Vec2(3.0f, y), angle);
        placed.world.Step(1.0f / 50.0f, 8, 3);
        plain.world.Step(1.0f / 50.0f, 8, 3);

        ASSERT_TRUE(SameTransform(placed.wall->GetTransform(), plain.wall->GetTransform()))
            << "step " << step;
        for (const b2Fixture* f = placed.wall->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, placed.wall->GetTransform(), 0);
            EXPECT_TRUE(placed.Fat(*f).Contains(box)) << "step " << step;
        }
        placedRefiles += !SameBox(placedBefore, placed.Fat(*placed.wall->GetFixtureList()));
        plainRefiles += !SameBox(plainBefore, plain.Fat(*plain.wall->GetFixtureList()));
    }
    EXPECT_GE(plainRefiles, 25);
    EXPECT_LE(placedRefiles * 2, plainRefiles) << placedRefiles << " against " << plainRefiles;
}

// A jump across the world is stretched no further than Box2D's tree keeps: a longer stretch
// would be shrunk back by the same move, filing the fixture twice and losing the head start.
TEST(PhysicsPlacement, TeleportKeepsABoundedStretchAhead) {
    PlacedWall placed;
    Physics2D::PlaceBody(*placed.wall, {3.0f, -500.0f}, 0.0f);
    const b2Fixture& box = *placed.wall->GetFixtureList()->GetNext();
    b2AABB tight;
    box.GetShape()->ComputeAABB(&tight, placed.wall->GetTransform(), 0);
    const b2AABB fat = placed.Fat(box);
    ASSERT_TRUE(fat.Contains(tight));
    EXPECT_LT(fat.lowerBound.y, tight.lowerBound.y - 2.0f * b2_aabbExtension);
    EXPECT_LE(fat.upperBound.y, tight.upperBound.y + b2_aabbExtension + 1e-4f);
    const b2AABB before = fat;
    Physics2D::PlaceBody(*placed.wall, {3.0f, -500.3f}, 0.0f);
    EXPECT_TRUE(SameBox(before, placed.Fat(box)));
}

// A disabled body has nothing in the broad phase; it is still moved.
TEST(PhysicsPlacement, DisabledBodyIsStillMoved) {
    PlacedWall placed;
    placed.wall->SetEnabled(false);
    Physics2D::PlaceBody(*placed.wall, {1.0f, -2.0f}, 0.5f);
    EXPECT_EQ(placed.wall->GetPosition(), b2Vec2(1.0f, -2.0f));
    EXPECT_FLOAT_EQ(placed.wall->GetAngle(), 0.5f);
    placed.wall->SetEnabled(true);
    b2AABB box;
    placed.wall->GetFixtureList()->GetShape()->ComputeAABB(&box, placed.wall->GetTransform(), 0);
    EXPECT_TRUE(placed.Fat(*placed.wall->GetFixtureList()).Contains(box));
}

// Far down the shaft, sliding in steps from a long stride to a hair, the wall is filed exactly
// when and where looking at every fixture's box at its new place says: the box taken from its
// last place decides only when it is plainly inside.
TEST(PhysicsPlacement, SlidingFarFromTheOriginIsFiledAsItsExactBoxesSay) {
    PlacedWall placed, exact;
    b2BroadPhase& broadPhase =
        const_cast<b2BroadPhase&>(exact.world.GetContactManager().m_broadPhase);
    float y = -3000.0f;
    for (int step = 0; step < 200; ++step) {
        y -= step % 7 == 3 ? 1e-4f : (step % 5 == 0 ? 0.13f : 0.08f);
        const b2Vec2 to(3.0f, y);
        Physics2D::PlaceBody(*placed.wall, {to.x, to.y}, 0.0f);
        // The same move looked at box by box.
        b2Vec2 move = to - exact.wall->GetPosition();
        if (move.Length() > b2_aabbExtension) move *= b2_aabbExtension / move.Length();
        b2Transform at;
        at.Set(to, 0.0f);
        for (b2Fixture* f = exact.wall->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, at, 0);
            if (!exact.Fat(*f).Contains(box))
                broadPhase.MoveProxy(exact.Proxy(*f).proxyId, box, move);
        }
        exact.wall->SetTransform(to, 0.0f);

        const b2Fixture* e = exact.wall->GetFixtureList();
        for (const b2Fixture* f = placed.wall->GetFixtureList(); f;
             f = f->GetNext(), e = e->GetNext())
            ASSERT_TRUE(SameBox(placed.Fat(*f), exact.Fat(*e))) << "step " << step;
    }
}
