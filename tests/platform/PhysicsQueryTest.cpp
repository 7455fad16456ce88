/*
 * Casts rays along a row of boxes and checks which one is reported, how far away, and with which
 * transform. The row mixes disabled, inactive, trigger and layered boxes, so the mask, the trigger
 * setting and the ray's length each decide the answer in some case. No test here runs a physics
 * step before its ray, so the query itself has to bring the world up to date.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PhysicsTestScene.h"

using namespace hoopfall::platform;
using hoopfall::platform::testing::PhysicsTestScene;

namespace {

// Boxes 0.5 wide along the x axis; the ray starts at the origin.
void BuildRange(PhysicsTestScene& s) {
    // These two have the nearest faces, at x = 0.4 and 0.6, so a ray that saw either would stop
    // before the first expected hit at 0.75.
    s.Box("Disabled", {0.5f, 0}, {0.2f, 0.5f}).SetEnabled(false);
    s.Box("Inactive", {0.7f, 0}, {0.2f, 0.5f}).gameObject().SetActive(false);
    s.Box("IgnoreRaycast", {1, 0}, {0.5f, 0.5f})
        .gameObject()
        .SetLayer(Physics2D::kIgnoreRaycastLayer);
    s.Box("Trigger", {2, 0}, {0.5f, 0.5f}, true);
    s.Box("Near", {3, 0}, {0.5f, 0.5f});
    s.Box("Far", {5, 0}, {0.5f, 0.5f}).gameObject().SetLayer(5);
}

}  // namespace

TEST(PhysicsQuery, RaycastReturnsTheClosestHitTheMaskAndTriggersAllow) {
    struct Case {
        const char* name;
        int mask;
        bool hitTriggers;
        Vector2 direction;
        float distance;
        const char* expected;  // nullptr: no hit
        float expectedDistance;
    };
    // A hit is expected on the near face, a quarter unit before the box's centre: 2 - 0.25 = 1.75
    // for the trigger. The two short rays end just before such a face, 1.7 against 1.75 and 4.5
    // against 4.75.
    const Case cases[] = {
        {"default layers skip layer 2, see triggers",
         Physics2D::kDefaultRaycastLayers,
         true,
         {1, 0},
         10,
         "Trigger",
         1.75f},
        {"direction need not be a unit vector",
         Physics2D::kDefaultRaycastLayers,
         true,
         {4, 0},
         10,
         "Trigger",
         1.75f},
        {"triggers can be left out",
         Physics2D::kDefaultRaycastLayers,
         false,
         {1, 0},
         10,
         "Near",
         2.75f},
        {"every layer", Physics2D::kAllLayers, true, {1, 0}, 10, "IgnoreRaycast", 0.75f},
        {"only layer 5", 1 << 5, true, {1, 0}, 10, "Far", 4.75f},
        {"too short", Physics2D::kDefaultRaycastLayers, true, {1, 0}, 1.7f, nullptr, 0},
        {"layer 5 out of reach", 1 << 5, true, {1, 0}, 4.5f, nullptr, 0},
        {"the other way", Physics2D::kAllLayers, true, {-1, 0}, 10, nullptr, 0},
        {"no length", Physics2D::kAllLayers, true, {1, 0}, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        BuildRange(s);
        // Set through the class and not the scene, so every case states its own value instead of
        // relying on the last one's.
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        RaycastHit2D hit;
        bool found = Physics2D::Raycast({0, 0}, c.direction, c.distance, c.mask, hit);
        EXPECT_EQ(found, c.expected != nullptr);
        EXPECT_EQ(static_cast<bool>(hit), found);
        // Below here the collider is dereferenced and the fraction divides by the distance. The
        // case with distance 0 expects no hit and so leaves at this point.
        if (!c.expected || !hit) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.fraction, c.expectedDistance / c.distance, 1e-5f);
        EXPECT_NEAR(hit.point.x, c.expectedDistance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    }
}

TEST(PhysicsQuery, RaycastSeesCollidersWhereTheirObjectsAreNow) {
    PhysicsTestScene s;
    GameObject& body = s.Object("Body", {0, 5});
    auto& rigidbody = body.AddComponent<Rigidbody2D>();
    rigidbody.SetKinematic(true);
    GameObject& part = s.Object("Part", {0, 0}, &body.transform());
    part.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});

    // The part keeps its local (0, 0) and rides along, so its box, one unit wide, now spans x from
    // 2.5 to 3.5.
    body.transform().SetLocalPosition({3, 0, 0});
    RaycastHit2D hit;
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::kDefaultRaycastLayers, hit))
        << "moved since the last step, seen at once";
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_EQ(hit.transform(), &body.transform()) << "the transform of the hit body";
}
