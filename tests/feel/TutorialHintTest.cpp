// The first minute: each tutorial segment's hint, when it shows, where and what it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "stage/GlobalManager.h"
#include "stage/StageTestGame.h"
#include "ui/TutorialHint.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

// With the flag set the hint stays on step 0. With it cleared it moves to step 1 when the second
// argument is 2, while 1 or 0 keeps it on step 0.
TEST(TutorialHint, TheStepFollowsTheFirstTap) {
    EXPECT_EQ(TutorialHint::StepFor(true, 2), 0u);
    EXPECT_EQ(TutorialHint::StepFor(false, 2), 1u);
    EXPECT_EQ(TutorialHint::StepFor(false, 1), 0u);
    EXPECT_EQ(TutorialHint::StepFor(false, 0), 0u);
    // Both start outside the expected range, so the first sample replaces them. The loop then
    // covers times 0 to 1.09 in steps of 0.01.
    float small = 2.0f, big = 0.0f;
    for (int i = 0; i < 110; ++i) {
        small = std::min(small, TutorialHint::HandScale(i * 0.01f));
        big = std::max(big, TutorialHint::HandScale(i * 0.01f));
    }
    EXPECT_LT(small, 0.8f) << "the hand presses";
    EXPECT_GT(big, 1.1f) << "and springs back";
}

TEST(TutorialHint, TheFirstHintSaysTapAtOnceThenWhatTapsDoAndStaysClearOfTheBall) {
    StageTestGame game({.tutorialDone = false});
    game.Seconds(1.0f);
    UIController& ui = *game.app.scene().ui;
    CanvasGroup& first = *ui.tutGroups.at(0);
    ASSERT_TRUE(first.gameObject().activeSelf()) << "shown before any tap";
    EXPECT_GT(first.alpha(), 0.9f);
    TutorialHint& hint = *first.GetComponent<TutorialHint>();
    EXPECT_EQ(hint.title->text(), "TAP");
    EXPECT_EQ(hint.detail->text(), "to drop the ball");

    // Clear of the ball: the hint's box on the screen does not cover the ball.
    const Camera& camera = *GlobalManager::Instance()->StageCamera;
    // Both points go through the same camera, so their x values can be compared in screen units.
    const Vector2 ballOnScreen = camera.WorldToScreenPoint(game.ball().transform().position());
    const Vector2 hintOnScreen =
        camera.WorldToScreenPoint(game.stage().listTraps.front()->tutPoint->position());
    const float halfWidth = 150.0f;  // the hint box is 300 design pixels wide, as the screen
    // Half the box plus a gap of 20 means the centres must be more than 170 apart: a ball at 330
    // and a hint at 150 would pass with 180.
    EXPECT_GT(std::fabs(ballOnScreen.x - hintOnScreen.x), halfWidth + 20.0f);

    game.app.TapPlayArea();
    // The tap does not have to change the text at once; the hint gets a few frames to follow it.
    game.Frames(3);
    EXPECT_EQ(hint.title->text(), "TAP AGAIN");
}

TEST(TutorialHint, EveryTutorialSegmentHasAHintOfItsOwn) {
    StageTestGame game({.tutorialDone = false});
    game.Seconds(1.0f);
    std::vector<int> ids;
    // Searching backwards from position 0 can only match at the start of the name, so this is a
    // prefix test that leaves other segments out.
    for (TrapGroup* t : game.stage().listTraps)
        if (t->gameObject().name().rfind("TrapGroup-", 0) == 0) ids.push_back(t->TutID);
    ASSERT_EQ(ids.size(), 3u);
    // Checks the order as well as the values: the segments must come in the order their hints are
    // numbered.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    UIController& ui = *game.app.scene().ui;
    for (int id : ids) {
        // The segment's TutID is the index of its hint group, and at() throws if there is no such
        // group.
        TutorialHint* hint = ui.tutGroups.at(static_cast<size_t>(id))->GetComponent<TutorialHint>();
        ASSERT_NE(hint, nullptr);
        for (const TutorialHint::Step& s : hint->steps) {
            EXPECT_FALSE(s.title.empty());
            // Title and detail share the limit: "TAP" with "to drop the ball" comes to 3 + 16 =
            // 19.
            EXPECT_LE(s.title.size() + s.detail.size(), 40u) << "a few words: " << s.title;
        }
    }
}
