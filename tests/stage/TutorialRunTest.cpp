#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/wait.h>

#include <filesystem>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/DataFolder.h"
#include "platform/Time.h"
#include "stage/GlobalManager.h"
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

// The end of the tutorial is on disk at once, not at the next save or quit: a crash or a closed
// browser tab right after it must not send the player through it again.
TEST(TutorialRun, TheTutorialsEndIsSavedAtOnce) {
    const std::filesystem::path folder = hoopfall::platform::DataFolder::MakeTemporary();
    {
        hoopfall::GameOptions options;
        options.headless = true;
        options.dataDir = folder.string();
        options.tapFrames = {60};
        hoopfall::GameApp app(options);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        for (int i = 0; i < 600 && !hoopfall::GlobalManager::IsTutDone; ++i) app.Step();
        ASSERT_TRUE(hoopfall::GlobalManager::IsTutDone);
        // Read by another connection while the game still runs.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* row = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'TutDone'", -1,
                                     &row, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(row), SQLITE_ROW) << "TutDone is not in the file yet";
        EXPECT_EQ(sqlite3_column_int(row, 0), 1);
        sqlite3_finalize(row);
        sqlite3_close(db);
    }
    std::filesystem::remove_all(folder);
}
