// One run of the game binary after the tutorial, untouched after the play press: the ball dies by
// a real contact, the revive is offered and left to run out, the game is over, and the save
// holds the run's records for the next launch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"

TEST(RunRecords, ARunThatDiesIsOfferedAReviveEndsAndIsSavedWhole) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hoopfall-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string data = " --data-dir " + folder.string();
    // Two easy segments where the untouched ball passes a hoop, then falls onto a hazard.
    const auto [run, status] = RunHeadlessSnapshot(
        "--seed 20261223 --frames 1300 --pref TutDone=1 --press 60:home.play"
        " --set StageManager.VideoTrapIndexes=[2,12]" +
        data);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(run.is_object());
    EXPECT_EQ(run["player"]["State"], "Dead");
    EXPECT_EQ(run["sounds"]["sfxDie"], 1) << "one death, by a trap, lock or laser the ball met";
    EXPECT_EQ(run["sounds"]["sfxWait"], 1) << "the revive was offered and its wait ran out";
    EXPECT_EQ(run["player"]["RevivedTimes"], 0);
    EXPECT_EQ(run["screens"]["CurrentScreenID"], "GameOver");
    const int score = run["stage"]["Score"];
    EXPECT_GT(score, 0);

    // The next launch reads what the end of the run saved.
    const auto [next, nextStatus] = RunHeadlessSnapshot("--frames 1" + data);
    ASSERT_EQ(nextStatus, 0);
    EXPECT_EQ(next["stats"]["GamePlayCount"], 1);
    EXPECT_EQ(next["stats"]["TotalScore"], score);
    EXPECT_EQ(next["data"]["BestScore"], score);
    EXPECT_EQ(next["data"]["BUCProgress"][12], score) << "the total-score ball";
    EXPECT_EQ(next["data"]["BUCProgress"][23], 1) << "the games-played ball";
    EXPECT_EQ(next["data"]["BUCProgress"][25], score) << "the best-score ball";
    EXPECT_EQ(next["prefs"]["FailedTimes"], 1);
    EXPECT_EQ(next["data"], run["data"]);
    EXPECT_EQ(next["stats"], run["stats"]);
    std::filesystem::remove_all(folder);
}
