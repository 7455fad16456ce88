#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/Time.h"
#include "stage/StageTestGame.h"

#include "GameProcess.h"

namespace {

/// Runs the game headless and returns the state it dumps; the run must succeed.
nlohmann::json RunHeadless(const std::string& args) {
    auto [snapshot, status] = RunHeadlessSnapshot(args);
    EXPECT_EQ(status, 0);
    return snapshot;
}

}  // namespace

// The first launch: the cover fades, the ball waits at the first tutorial hoop, one tap sends it
// down through the three tutorial segments.
TEST(TutorialRun, OneTapPassesTheThreeTutorialHoopsAndFinishesTheTutorial) {
    const nlohmann::json s = RunHeadless("--frames 420 --tap-frames 60");
    ASSERT_TRUE(s.is_object());
    EXPECT_GE(s["stage"]["LevelsPassed"].get<int>(), 3);
    EXPECT_GT(s["stage"]["Score"].get<int>(), 0);
    EXPECT_EQ(s["flags"]["IsTutDone"], true);
    EXPECT_EQ(s["prefs"]["TutDone"], 1);
    EXPECT_EQ(s["player"]["State"], "Active");
    EXPECT_EQ(s["player"]["hopCount"], 0) << "the one hop was spent before the first hoop";
}

// Without a tap the ball waits at the first hoop for good.
TEST(TutorialRun, WithoutATapTheBallWaitsAtTheFirstSegment) {
    const nlohmann::json s = RunHeadless("--frames 330");
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["stage"]["LevelsPassed"], 0);
    EXPECT_EQ(s["stage"]["traps"][0], "TrapGroup-3");
    EXPECT_EQ(s["flags"]["IsTutDone"], false);
}

// The last tutorial segment shows its hint at once; the ball landing on the flap, one of the
// segment's hint colliders, dismisses it before the hoop below is passed.
TEST(TutorialRun, TheFlapOfTheLastTutorialSegmentDismissesItsHint) {
    hoopfall::testing::StageTestGame game({.tutorialDone = false});
    game.app.Step();
    hoopfall::TrapGroup* hinted = nullptr;
    for (int frame = 1; frame < 600 && game.stage().LevelsPassed < 3; ++frame) {
        if (frame == 60) game.app.TapPlayArea();
        game.app.Step();
        for (hoopfall::TrapGroup* t : game.stage().listTraps)
            if (t->TutID >= 0) hinted = t;
        if (hinted && game.stage().LevelsPassed == 2 && hinted->isTutShown) break;
    }
    ASSERT_NE(hinted, nullptr);
    EXPECT_EQ(hinted->gameObject().name(), "TrapGroup-1");
    EXPECT_EQ(game.stage().LevelsPassed, 2) << "dismissed before its own hoop";
    EXPECT_TRUE(hinted->isTutShown);
    EXPECT_LT(hoopfall::platform::Time::realtimeSinceStartup(), 15.0)
        << "not the hint's own 15 s clock";
}
