#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Mathf.h"
#include "platform/PhysicsTestScene.h"

using namespace hoopfall::platform;
using hoopfall::platform::testing::ContactLog;
using hoopfall::platform::testing::PhysicsTestScene;

namespace {

/// Where Box2D has the static body of `collider` (its only fixture's body).
b2Vec2 BodyPlace(Physics2D& physics, const Collider2D& collider) {
    for (b2Body* b = physics.boxWorld().GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(&collider))
                return b->GetPosition();
    ADD_FAILURE() << "no body for " << collider.gameObject().name();
    return {};
}

bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// A tall wall that slides along with a parent moved every frame (as the walls riding with the
/// camera do), and a ball thrown at it from across the room.
struct RidingWall {
    PhysicsTestScene s;
    GameObject& rig = s.Object("Rig", {0, 0});
    BoxCollider2D& wall = s.Box("Wall", {4, 0}, {1, 30}, false, &rig.transform());
    Rigidbody2D& ball = s.Ball("Ball", {-6, 0}, 0.3f);
    ContactLog& log = ball.gameObject().AddComponent<ContactLog>();

    explicit RidingWall(bool lag) {
        Physics2D::SetBodiesMayLag(lag);
        ball.SetGravityScale(0.0f);
        ball.SetVelocity({9.0f, -1.0f});
        wall.SetBounciness(1.0f);
    }
    void Frame(int i) {
        rig.transform().SetLocalPosition({0.0f, -0.07f * static_cast<float>(i), 0.0f});
        s.Steps(1);
    }
};

}  // namespace

TEST(PhysicsLag, AWallLeftBehindMeetsTheBallExactlyAsOnePlacedEachStep) {
    std::vector<Vector3> placed;
    {
        RidingWall room(false);
        for (int i = 0; i < 150; ++i) {
            room.Frame(i);
            placed.push_back(room.ball.transform().position());
        }
        ASSERT_FALSE(room.log.events.empty()) << "the ball reached the wall";
    }
    RidingWall room(true);
    bool leftBehind = false;
    for (int i = 0; i < 150; ++i) {
        room.Frame(i);
        const b2Vec2 at = BodyPlace(room.s.physics, room.wall);
        leftBehind |= at.y != room.wall.transform().position().y;
        ASSERT_TRUE(SameBits(room.ball.transform().position(), placed[static_cast<size_t>(i)]))
            << "frame " << i;
    }
    EXPECT_TRUE(leftBehind) << "while the ball was far off, the wall's body stayed behind";
    EXPECT_EQ(room.log.events, std::vector<std::string>{"hit:Wall"});
    EXPECT_EQ(room.s.physics.lagRefusals(), 0);
}

TEST(PhysicsLag, ARaySeesABodyLeftBehindWhereItsObjectIs) {
    PhysicsTestScene s;
    BoxCollider2D& post = s.Box("Post", {0, 0}, {1, 1});
    s.Steps(1);
    for (int i = 1; i <= 20; ++i) {
        post.transform().SetLocalPosition({0.0f, 0.5f * static_cast<float>(i), 0.0f});
        s.Steps(1);
    }
    ASSERT_NE(BodyPlace(s.physics, post).y, 10.0f) << "nothing dynamic about: left behind";
    RaycastHit2D hit;
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 10, Physics2D::kAllLayers, hit));
    ASSERT_TRUE(Physics2D::Raycast({-5, 10}, {1, 0}, 10, Physics2D::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &post);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-5f);
    EXPECT_EQ(BodyPlace(s.physics, post).y, 10.0f) << "placed for the ray";
}

TEST(PhysicsLag, ABallSpedUpWithinAStepFindsTheLaggingWallAStepLaterWhereItIs) {
    // A bumper that gives back ten times what it gets: the ball leaves it faster than the world
    // looked ahead for, Box2D finds the wall while it is still behind, and the pair waits one
    // step for the wall to be placed.
    PhysicsTestScene s;
    GameObject& rig = s.Object("Rig", {0, 0});
    BoxCollider2D& wall = s.Box("Wall", {2.5f, 0}, {1, 30}, false, &rig.transform());
    s.Box("Bumper", {-1.0f, 0}, {1, 4}).SetBounciness(10.0f);
    Rigidbody2D& ball = s.Ball("Ball", {0, 0}, 0.3f);
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({-2.0f, 0.0f});
    auto& log = ball.gameObject().AddComponent<ContactLog>();
    float furthest = -10.0f;
    for (int i = 0; i < 40; ++i) {
        rig.transform().SetLocalPosition({0.0f, -0.05f * static_cast<float>(i), 0.0f});
        s.Steps(1);
        furthest = std::max(furthest, ball.transform().position().x);
    }
    EXPECT_GT(s.physics.lagRefusals(), 0) << "the case the look-ahead cannot see";
    const float face = wall.transform().position().x - 0.5f;
    EXPECT_NEAR(furthest, face - 0.3f, 0.03f) << "stopped by the wall where it is";
    EXPECT_EQ(log.events, (std::vector<std::string>{"hit:Bumper", "hit:Wall"}));
}
