/*
 * Drives the heads-up display of a running game and checks what a player would see. InRun takes a
 * fresh Game past its cover and into a run, then a test calls the display's Show and Hide methods
 * directly, steps frames and reads the result from the app snapshot or from the components
 * themselves. The tests switch the time scale between 0 and 1 to tell real-time animations from
 * those on game time.
 */
#include <gtest/gtest.h>

#include "app/ScreensTestGame.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "stage/GlobalManager.h"
#include "ui/DigitalClock.h"
#include "ui/UIGame.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::screenstest::Game;

namespace {

std::vector<std::string> Bonus(Game& g) {
    return g.app.Snapshot()["hud"]["bonus"];
}

// The cover has to be passed before play is pressed; the two frames then let the press take effect
// before a test touches the display.
void InRun(Game& g) {
    g.PastCover();
    g.Press("home.play");
    g.Frames(2);
}

}  // namespace

TEST(Hud, TheScoreAndTheBonusLabelsAPassEarned) {
    Game g;
    InRun(g);
    g.ui().ShowScore(7, 0, false, false);
    EXPECT_EQ(g.app.Snapshot()["hud"]["score"], "7");
    EXPECT_TRUE(Bonus(g).empty());
    g.ui().ShowScore(12, 3, true, false);
    EXPECT_EQ(g.ui().txtScore->text(), "12");
    EXPECT_EQ(Bonus(g), (std::vector<std::string>{"+3", "PERFECT!"}));
    g.Frames(30);
    g.ui().ShowScore(15, 0, false, true);  // a label still showing keeps going; a new one joins
    EXPECT_EQ(Bonus(g), (std::vector<std::string>{"+3", "PERFECT!", "NEW BEST!"}));
    // Each label hides itself at the end of its animation.
    g.Frames(45);
    // The first two labels are now 30 + 45 = 75 frames old and gone, while the newest is only 45
    // frames old.
    EXPECT_EQ(Bonus(g), std::vector<std::string>{"NEW BEST!"});
    g.Frames(40);
    EXPECT_TRUE(Bonus(g).empty());
}

TEST(Hud, AStarGainCountsAndPopsVisibleCountersAndSetsHiddenOnes) {
    Game g;
    InRun(g);
    g.data().Data.Star = 10;
    Time::SetTimeScale(0.0f);  // counters count on real time, also while paused
    // The total is already 10 here, so the count starts at 10 - 1 = 9 and ends on the stored
    // total.
    g.ui().ShowStarsGain(1);
    Text& hud = *g.ui().gameUI->txtStars;
    g.Frames(6);
    EXPECT_NEAR(hud.transform().localScale().x, 1.3f, 0.01f);
    EXPECT_EQ(hud.text(), "9");
    g.Frames(20);
    EXPECT_EQ(hud.text(), "10");
    g.Frames(40);
    EXPECT_NEAR(hud.transform().localScale().x, 1.0f, 1e-4f);
    for (Text* counter : g.ui().txtStars) EXPECT_EQ(counter->text(), "10");
    Time::SetTimeScale(1.0f);

    g.ui().ShowStarsLoss(4);  // every counter counts down from 14, hidden or not
    g.data().Data.Star = 10;
    g.Frames(2);
    for (Text* counter : g.ui().txtStars) EXPECT_GT(std::stoi(counter->text()), 10);
    g.Frames(30);
    for (Text* counter : g.ui().txtStars) EXPECT_EQ(counter->text(), "10");
}

TEST(Hud, TheGravityCountdownShowsWholeSecondsAndARebuildHidesIt) {
    Game g;
    InRun(g);
    g.ui().ShowReverseGravity(5.0f);
    std::vector<std::string> shown;
    // The loop outlasts the countdown so that 0 is seen too, and keeps a text only when it differs
    // from the last. The first reading comes a frame after the start, when less than five whole
    // seconds remain, so the list begins at 4.
    for (int i = 0; i < 330; ++i) {
        g.Frames(1);
        const std::string text = g.app.Snapshot()["hud"]["clock"];
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_TRUE(g.ui().reverseGravityText->activeSelf());
    g.stage().RebuildStage();
    EXPECT_EQ(g.app.Snapshot()["hud"]["clock"], "");
    EXPECT_FALSE(g.ui().reverseGravityText->activeSelf());
    EXPECT_FALSE(g.ui().reverseGravityClock->isRunning());
}

TEST(Hud, TutorialHintsFadeOnGameTimeAndFollowTheirWorldPoint) {
    Game g;
    InRun(g);
    CanvasGroup& hint = *g.ui().tutGroups.at(0);
    Time::SetTimeScale(0.0f);
    g.ui().ShowTutGroup(0);
    g.Frames(60);
    EXPECT_TRUE(hint.gameObject().activeSelf());
    // Showing activates the object at once, but its fade has not moved after 60 paused frames.
    EXPECT_FLOAT_EQ(hint.alpha(), 0.0f);
    Time::SetTimeScale(1.0f);
    g.Frames(40);
    EXPECT_FLOAT_EQ(hint.alpha(), 1.0f);

    // The hint sits where the world point shows on screen.
    const Camera& camera = *g.app.scene().stageCamera;
    const Vector3 point = camera.transform().position() + Vector3{1.0f, -2.0f, 0.0f};
    g.ui().UpdateTutGroupPos(0, point);
    RectTransform& rect = *hint.GetComponent<RectTransform>();
    // Brings the layout up to date with the new position before the screen rectangle is read, as
    // no frame runs in between.
    rect.canvas()->UpdateLayout();
    const Rect onScreen = rect.screenRect();
    const Vector2 expected = camera.WorldToScreenPoint(point);
    EXPECT_NEAR(onScreen.x + onScreen.width * 0.5f, expected.x, 1.0f);
    EXPECT_NEAR(onScreen.y + onScreen.height * 0.5f, expected.y, 1.0f);

    g.ui().HideTutGroup(0);
    g.Frames(20);
    // The object is switched off once hidden, not just left transparent.
    EXPECT_FALSE(hint.gameObject().activeSelf());
    g.ui().ShowTutGroup(99);  // no such hint: nothing happens
    g.ui().HideTutGroup(-1);
}
