#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/Calendar.h"

#include "GameProcess.h"

namespace {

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
    EXPECT_EQ(s["prefs"]["LastLogin"], hoopfall::platform::Calendar::Today().ToText());
    EXPECT_FALSE(s["prefs"].contains("LoginDay"));
}

TEST(HeadlessRun, TheDataFolderKeepsTheSaveBetweenRuns) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hoopfall-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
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
