/*
 * Runs the game as a separate process with scripted presses and preferences, then checks the JSON
 * snapshot it ends with. The tests cover the log of the online services in three modes, the daily
 * bonus doubled by a video, and a purchase in the shop. A press is written as a frame number and a
 * control, spaced so that the screen before it has time to appear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/Calendar.h"

#include "GameProcess.h"

namespace {

/// Runs the game headless and returns its snapshot; the run must succeed.
nlohmann::json RunGame(const std::string& args) {
    // A failed run is reported with its arguments and does not stop the test here, since the fatal
    // assertions can't be used in a function that returns a value.
    auto [snapshot, status] = RunHeadlessSnapshot(args);
    EXPECT_EQ(status, 0) << args;
    return snapshot;
}

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Goes through a day count so that month and year ends carry over: the day before 1 March 2026
// comes out as 28 February.
std::string Yesterday() {
    using namespace std::chrono;
    const hoopfall::platform::Date today = hoopfall::platform::Calendar::Today();
    const year_month_day day{sys_days{year{today.year} / today.month / today.day} - days{1}};
    return hoopfall::platform::Date{static_cast<int>(day.year()),
                                    static_cast<int>(static_cast<unsigned>(day.month())),
                                    static_cast<int>(static_cast<unsigned>(day.day()))}
        .ToText();
}

bool HasLineStartingWith(const nlohmann::json& log, const std::string& start) {
    // Searching backwards from position 0 can match only at the very start of the line.
    for (const auto& line : log)
        if (line.get<std::string>().rfind(start, 0) == 0) return true;
    return false;
}

TEST(MetaHeadless, TheServicesStartUpLogsItsOutcomeInEachMode) {
    struct Case {
        const char* mode;
        std::vector<std::string> lines;
        // The opening of a line whose remainder is not fixed, so it is compared by prefix and not
        // as a whole.
        const char* starting;
    };
    const Case cases[] = {
        {"ok",
         {"Fetching data...", "Fetch completed successfully!", "Messaging initialized.",
          "SubscribeAsync completed", "RequestPermissionAsync completed",
          "Received a registration token.", "Received a new message",
          "from: /topics/hoopfall-news"},
         "title: "},
        {"fail",
         {"Fetching data...", "Fetch encountered an error.", "Fetch failed for unknown reason",
          "SubscribeAsync encounted an error.", "RequestPermissionAsync canceled.",
          "loi lam cay va gio"},
         "Error.Unavailable: "},
        {"throttle",
         {"Fetching data...", "Fetch encountered an error.", "SubscribeAsync completed"},
         "Fetch throttled until "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const nlohmann::json s = RunGame(std::string("--frames 120 --services ") + c.mode);
        for (const std::string& line : c.lines) EXPECT_THAT(s["log"], Contains(line));
        EXPECT_TRUE(HasLineStartingWith(s["log"], c.starting));
        for (const auto& line : s["log"])
            EXPECT_THAT(line.get<std::string>(), Not(HasSubstr("set-in-a-private-build")));
    }
}

TEST(MetaHeadless, ANextDayLaunchOffersTheDailyBonusBackHomeAndAVideoDoublesIt) {
    // The date text holds a space, so double quotes keep the preference together as one argument,
    // with the single quotes inside as part of it.
    const nlohmann::json s =
        RunGame("--frames 420 --pref TutDone=1 --pref \"LastLogin='" + Yesterday() +
                "'\" --press 60:home.play --press 100:game.pause --press 140:pause.home"
                " --press 200:daily.claim2x");
    EXPECT_THAT(s["screens"]["open"], Contains("dailyBonus"));
    EXPECT_EQ(s["daily"]["cells"][0]["content"], "+100");
    EXPECT_EQ(s["daily"]["cells"][1]["heading"], "NEXT");
    // The first day's 50 stars doubled. The claim also stores day 0, from which the next launch
    // counts on.
    EXPECT_EQ(s["data"]["Star"], 100);
    EXPECT_EQ(s["prefs"]["LoginDay"], 0);
}

TEST(MetaHeadless, TheShopSellsAStarBall) {
    const nlohmann::json s = RunGame(
        "--frames 150 --pref TutDone=1 --pref "
        "\"GameData='{\\\"Star\\\":60,\\\"BestScore\\\":0,\\\"BallID\\\":0,\\\"BallIDs\\\":[0],"
        "\\\"BUCProgress\\\":[]}'\""
        " --press 60:home.shop --press 90:shop.item.1");
    // The ball costs 50 of the 60 stars saved, and buying it also puts it in use.
    EXPECT_EQ(s["data"]["Star"], 10);
    EXPECT_EQ(s["data"]["BallID"], 1);
    EXPECT_THAT(s["data"]["BallIDs"], Contains(1));
    EXPECT_EQ(s["shop"]["items"][1]["caption"], "USING");
    EXPECT_EQ(s["shop"]["stars"], "10");
    // The saved record is JSON held as text inside a preference, so it is searched as a string.
    EXPECT_THAT(s["prefs"]["GameData"].get<std::string>(), HasSubstr("\"Star\":10"));
}

}  // namespace
