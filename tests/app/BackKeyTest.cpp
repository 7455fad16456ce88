#include <gtest/gtest.h>

#include "ScreensTestGame.h"
#include "platform/Input.h"
#include "platform/Time.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::screenstest::Game;

namespace {

/// Escape pressed for one frame and let go, then time for the screens to move.
void Escape(Game& g) {
    Input::SetKey(KeyCode::Escape, true);
    g.Frames(3);  // held: still one press
    Input::SetKey(KeyCode::Escape, false);
    g.Frames(30);
}

}  // namespace

TEST(BackKey, EscapePausesTheRunAndClosesTheScreenOnTop) {
    Game g;
    g.PastCover();
    Escape(g);  // home has nothing to go back to
    EXPECT_EQ(g.Current(), "Home");
    EXPECT_TRUE(g.Open("home"));

    g.Press("home.settings");
    g.Frames(30);
    ASSERT_TRUE(g.Open("settings"));
    Escape(g);
    EXPECT_FALSE(g.Open("settings"));
    EXPECT_TRUE(g.Open("home"));

    g.Press("home.play");
    g.Frames(30);
    ASSERT_EQ(g.Current(), "InGame");
    Escape(g);
    EXPECT_EQ(g.Current(), "Pause");
    EXPECT_TRUE(g.Open("pause"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Escape(g);  // the pause screen covers the pause button: Escape resumes
    EXPECT_FALSE(g.Open("pause"));
    EXPECT_GT(Time::timeScale(), 0.0f);
    Input::Reset();
}
