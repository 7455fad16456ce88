#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

/// Runs the game binary headless and returns the state it dumps.
nlohmann::json RunHeadless(const std::string& args) {
    const std::string command =
        std::string(HOOPFALL_BINARY) + " --headless --dump-state - " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    const int status = pclose(pipe.release());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return nlohmann::json::parse(out, nullptr, false);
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
