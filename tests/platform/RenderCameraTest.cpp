/*
 * Checks the camera's mapping between world units and screen pixels, and which camera counts as
 * the main one. The mapping depends on the static Screen size as well as on the camera's position
 * and orthographic size, so the test sets all three first.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

using namespace hoopfall::platform;

TEST(RenderCamera, MapsWorldAndScreenBothWays) {
    Screen::SetSize(450, 800);
    Engine engine;
    GameObject& o = engine.scene().CreateObject("Camera");
    o.transform().SetPosition({2.0f, -3.0f, -10.0f});
    Camera& camera = o.AddComponent<Camera>();
    camera.SetOrthographicSize(4.0f);  // 100 pixels per unit, 4.5 × 8 units in view

    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 100.0f);
    EXPECT_FLOAT_EQ(camera.viewSize().x, 4.5f);
    EXPECT_FLOAT_EQ(camera.viewSize().y, 8.0f);
    struct Case {
        Vector3 world;
        Vector2 screen;
    };
    // With the camera at (2, -3), the last case gives x = 225 + (3 - 2) * 100 = 325 and y = 400 -
    // (-2 + 3) * 100 = 300.
    const Case cases[] = {
        {{2.0f, -3.0f, 0.0f}, {225.0f, 400.0f}},   // the centre
        {{-0.25f, 1.0f, 5.0f}, {0.0f, 0.0f}},      // top left corner, z ignored
        {{4.25f, -7.0f, 0.0f}, {450.0f, 800.0f}},  // bottom right corner
        {{3.0f, -2.0f, 0.0f}, {325.0f, 300.0f}},   // up is up the screen
    };
    for (const Case& c : cases) {
        Vector2 s = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // Only x and y are compared, since a screen point carries no depth to restore z from.
        Vector3 w = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-5f);
        EXPECT_NEAR(w.y, c.world.y, 1e-5f);
    }

    // A wider screen shows more width, the same height.
    Screen::SetSize(900, 800);
    // 900 / 100 = 9 units; the camera picks up the new size without being set again.
    EXPECT_FLOAT_EQ(camera.viewSize().x, 9.0f);
    EXPECT_FLOAT_EQ(camera.viewSize().y, 8.0f);
}

TEST(RenderCamera, MainIsTheFirstLiveCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = engine.scene().CreateObject("A").AddComponent<Camera>();
    Camera& second = engine.scene().CreateObject("B").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    // A disabled component and an inactive object are both passed over.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // The second camera is still inactive, so no candidate is left.
    engine.scene().DestroyImmediate(first.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
