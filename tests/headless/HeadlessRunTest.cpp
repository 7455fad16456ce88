/*
 * Launches the game as a separate process and judges it by its exit status, the JSON state it
 * prints and the files it leaves. Each launch goes through one helper that pairs standard output
 * with the status, so a test can check the status before it parses the text. Tests that write to
 * disk work in a folder of their own and delete it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/Calendar.h"
#include "platform/DataFolder.h"

#include "GameProcess.h"

namespace {

// The redirection comes last so that it covers the whole command: log text on the error stream
// would otherwise clutter the test output.
std::pair<std::string, int> RunGame(const std::string& args) {
    return RunGameProcess(args + " 2>/dev/null");
}

}  // namespace

TEST(HeadlessRun, AFirstLaunchShowsTheFirstPlayValues) {
    auto [out, status] = RunGame("--headless --frames 120 --dump-state -");
    ASSERT_EQ(status, 0);
    const nlohmann::json s = nlohmann::json::parse(out);
    EXPECT_EQ(s["frame"], 120);
    EXPECT_EQ(s["stage"]["StartTrap"], -4);
    EXPECT_EQ(s["player"]["State"], "Active");
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["flags"]["IsSoundOn"], true);
    EXPECT_EQ(s["flags"]["IsVibrationOn"], true);
    EXPECT_EQ(s["flags"]["IsTutDone"], false);
    // No launch date is passed in, so the stored one has to be today's, in the calendar's own text
    // form.
    EXPECT_EQ(s["prefs"]["LastLogin"], hoopfall::platform::Calendar::Today().ToText());
    EXPECT_FALSE(s["prefs"].contains("LoginDay"));
}

TEST(HeadlessRun, TheDataFolderKeepsTheSaveBetweenRuns) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hoopfall-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // The preference is given to this first run alone. The second run gets just the folder, so a
    // finished tutorial there can only have come from the save.
    ASSERT_EQ(
        RunGame("--headless --frames 5 --data-dir " + folder.string() + " --pref TutDone=1").second,
        0);
    auto [out, status] =
        RunGame("--headless --frames 5 --dump-state - --data-dir " + folder.string());
    ASSERT_EQ(status, 0);
    EXPECT_EQ(nlohmann::json::parse(out)["flags"]["IsTutDone"], true);
    std::filesystem::remove_all(folder);
}

TEST(HeadlessRun, WrongFlagsExitWithStatusTwo) {
    EXPECT_EQ(RunGame("--headless --frames many").second, 2);
    EXPECT_EQ(RunGame("--no-such-flag").second, 2);
    EXPECT_EQ(RunGame("--headless --set StageManager.noSuchField=1").second, 2);
    auto [help, status] = RunGame("--help");
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("--tap-frames"), std::string::npos);
}

TEST(HeadlessRun, FrameShotsAreTheFramesAFreshRunEndsOn) {
    // Through the start-up cover's fade: each saved frame is the picture a run of that many
    // frames saves as its screenshot, byte for byte.
    const std::filesystem::path folder = hoopfall::platform::DataFolder::MakeTemporary();
    const std::string common = "--headless --pref TutDone=1 --seed 4";
    ASSERT_EQ(RunGame(common + " --frames 32 --frame-shots " + (folder / "run").string() +
                      " --frame-range 20-31 --frame-every 4")
                  .second,
              0);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "run"))
        saved.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before the comparison.
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved,
              (std::vector<std::string>{"frame-00020.png", "frame-00024.png", "frame-00028.png"}));
    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int frame : {20, 28}) {
        const std::filesystem::path fresh = folder / ("fresh" + std::to_string(frame) + ".png");
        // Frame numbers count from zero: the picture named frame-00020 is matched by a run of 21
        // frames.
        ASSERT_EQ(RunGame(common + " --frames " + std::to_string(frame + 1) + " --screenshot " +
                          fresh.string())
                      .second,
                  0);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05d.png", frame);
        const std::string shot = bytes(folder / "run" / name);
        // A file that can't be opened reads as an empty string, and two of those would compare
        // equal.
        EXPECT_FALSE(shot.empty());
        EXPECT_TRUE(shot == bytes(fresh)) << name;
    }
    std::filesystem::remove_all(folder);
}
