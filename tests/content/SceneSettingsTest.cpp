// `--set` values are checked before the game starts, against the same field tables and bounds
// the content uses: a wrong one is a wrong command line (exit 2), with one line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "content/SceneSettings.h"

using namespace hoopfall;

// Check takes name and text pairs and returns one string, compared whole: empty for a usable list,
// else the single error line. With maxScale left alone, a minScale of 0.2 passes and 0.5 is
// refused, so changing the default of maxScale can break these rows. Lowering maxScale to 0.05 is
// still reported under minScale. The newline in the last name comes back escaped, which keeps the
// error on one line.
TEST(SceneSettings, AWrongTypeARangeOrAClashIsRefusedInOneLine) {
    struct Case {
        SceneSettings::Sets sets;
        std::string error;  // "" when usable
    };
    const Case cases[] = {
        {{{"StageManager.itemRate", "100"}, {"PlayerController.minScale", "0.2"}}, ""},
        {{{"StageManager.numTrapsPerSpawn", "0"}, {"StageManager.VideoTrapIndexes", "5,9"}}, ""},
        {{{"StageManager.NumTraps", "-1"}}, "--set: StageManager.NumTraps: must be from 1 to 97"},
        {{{"StageManager.NumTraps", "10000000000"}},
         "--set: StageManager.NumTraps: must be from 1 to 97"},
        {{{"StageManager.bgBlockGap", "0"}},
         "--set: StageManager.bgBlockGap: must be from 0.05 to 100"},
        {{{"StageManager.itemRate", "fast"}}, "--set: StageManager.itemRate: must be a number"},
        {{{"StageManager.starReward", "1e400"}},
         "--set: StageManager.starReward: must be a whole number from -2147483648 to 2147483647"},
        {{{"StageManager.isUpSideDown", "1"}},
         "--set: StageManager.isUpSideDown: must be true or false"},
        {{{"StageManager.VideoTrapIndexes", "5,x"}},
         "--set: StageManager.VideoTrapIndexes[1]: must be a whole number from -2147483648 to "
         "2147483647"},
        {{{"PlayerController.minScale", "0.5"}},
         "--set PlayerController.minScale: must not be above PlayerController.maxScale"},
        {{{"PlayerController.maxScale", "0.05"}},
         "--set PlayerController.minScale: must not be above PlayerController.maxScale"},
        {{{"StageManager.no\nSuchField", "1"}},
         "--set StageManager.no\\nSuchField: StageManager has no field \"no\\nSuchField\""},
    };
    for (const Case& c : cases) {
        // The label uses the first pair alone, and front() needs a case to hold at least one.
        SCOPED_TRACE(c.sets.front().first + "=" + c.sets.front().second);
        EXPECT_EQ(SceneSettings::Check(c.sets), c.error);
    }
}

TEST(SceneSettings, TheBinaryExitsWithTwoForAWrongValueAndLeavesNoTemporaryFolder) {
    // The redirection puts standard error into the captured text, so the comparison below also
    // fails on extra output.
    const auto [out, status] =
        RunGameProcess("--headless --frames 1 --set StageManager.itemRate=fast 2>&1");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "hoopfall: --set: StageManager.itemRate: must be a number\n");

    // A headless run without --data-dir makes its save folder in the temporary folder and
    // removes it at the end.
    const std::filesystem::path tmp =
        std::filesystem::temp_directory_path() / ("hoopfall-tmpdir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp);
    const char* previous = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer serves just as a null test.
    const std::string saved = previous ? previous : "";
    // The game runs as a child process and inherits this variable, so its temporary files land in
    // the empty folder.
    setenv("TMPDIR", tmp.c_str(), 1);
    const int ran = RunGameProcess("--headless --frames 30 --tap-every 10 >/dev/null 2>&1").second;
    // A variable that was unset must be unset again, as an empty TMPDIR is not the same thing.
    if (previous)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(ran, 0);
    // Emptiness is checked before the clean-up below, which would hide a save folder left behind.
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    std::filesystem::remove_all(tmp);
}
