/*
 * Plays the daily bonus in the real game, started in-process on a fixed calendar date. A test
 * chooses the previous launch and the stored day, walks through a run, its pause and the way home
 * to bring the bonus up, then presses the claim controls. Results are read from the state snapshot
 * for what the panel shows, and from live objects for sprites and the progress data. The fixed
 * date is shared by the whole process: it is set before the app starts and cleared when the
 * fixture ends, so two launches must not overlap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MetaTestGame.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "rewards/DailyItem.h"
#include "rewards/UIDailyBonus.h"

namespace hoopfall {
namespace {

using metatest::Game;
using ::testing::Contains;

const platform::Date kToday{2026, 12, 23};
const std::string kYesterday = "2026-12-22 00:00:00";

/// A launch on kToday after the given previous launch and stored calendar day, back on the home
/// screen from a paused run, where the daily bonus opens.
struct Daily : Game {
    // Static because it runs while the base class argument is being built, before the object
    // exists. That order also puts the fixed date in place before the app starts and reads the
    // calendar. An absent previous launch or day leaves its preference unwritten, as on a first
    // day of use.
    static GameOptions Launch(std::optional<std::string> lastLogin, std::optional<int> loginDay,
                              std::string ads = {}, std::string gameData = {}) {
        platform::Calendar::SetToday(kToday);
        GameOptions o;
        if (lastLogin) o.prefs.emplace_back("LastLogin", *lastLogin);
        if (loginDay) o.prefs.emplace_back("LoginDay", *loginDay);
        if (!gameData.empty()) o.prefs.emplace_back("GameData", gameData);
        o.ads = std::move(ads);
        return o;
    }
    // The false passed to the base keeps it from adding a last login of today, which would count
    // as a launch on the same day and keep the bonus shut.
    explicit Daily(std::optional<std::string> lastLogin = kYesterday,
                   std::optional<int> loginDay = std::nullopt, std::string ads = {},
                   std::string gameData = {})
        : Game(Launch(std::move(lastLogin), loginDay, std::move(ads), std::move(gameData)), false) {
    }
    ~Daily() { platform::Calendar::ClearToday(); }

    void BackHomeFromPause() {
        Press("home.play");
        Seconds(0.3f);
        Press("game.pause");
        Seconds(0.3f);
        Press("pause.home");
        Seconds(0.4f);
    }
    UIDailyBonus& daily() { return *static_cast<UIDailyBonus*>(ui().dailyBonusUI); }
    // Takes a new snapshot on each call, so a cell read after a press shows the state after it.
    nlohmann::ordered_json Cell(int i) { return State()["daily"]["cells"][static_cast<size_t>(i)]; }
    /// Waits for the stand-in video to load, play and pay out.
    void WatchVideo() { Seconds(2.6f); }
};

TEST(DailyBonus, TheDayOfferedFollowsTheStoredCalendarDay) {
    struct Case {
        const char* name;
        std::optional<std::string> lastLogin;
        std::optional<int> loginDay;
        int today;
        int reward;
    };
    // The day offered is the stored one plus one, wrapping after seven: 3 gives 4, and 6 gives 0.
    // With nothing stored it is 0, whether or not there was an earlier launch.
    const Case cases[] = {
        {"first day of use", std::nullopt, std::nullopt, 0, 50},
        {"second day of use: nothing stored yet", kYesterday, std::nullopt, 0, 50},
        {"third day of use", kYesterday, 0, 1, 75},
        {"after a week away the calendar moves one day", "2026-12-10 00:00:00", 3, 4, 150},
        {"day seven comes round to day one", kYesterday, 6, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Daily g(c.lastLogin, c.loginDay);
        EXPECT_FALSE(g.Open("dailyBonus"));  // not at start-up, only coming back from a run
        g.BackHomeFromPause();
        ASSERT_TRUE(g.Open("dailyBonus"));
        EXPECT_EQ(g.State()["daily"]["today"], c.today);
        EXPECT_EQ(g.State()["daily"]["reward"], c.reward);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(g.Cell(i)["heading"], i == c.today ? "TODAY" : "DAY " + std::to_string(i + 1))
                << i;
            // Cells before today's count as done even though this launch claimed none of them:
            // with today at 4, cells 0 to 3 are done.
            EXPECT_EQ(g.Cell(i)["done"], i < c.today) << i;
        }
        EXPECT_EQ(g.Cell(2)["content"], "");  // the third day gives ball 13
        EXPECT_EQ(g.daily().dailyItems[2]->avatar->sprite(), g.catalogue(13).AvatarSprite);
        EXPECT_EQ(g.Cell(3)["content"], "+100");
        EXPECT_EQ(g.State()["prefs"]["LastLogin"], "2026-12-23 00:00:00");
    }
}

TEST(DailyBonus, ItOpensOncePerLaunchAndNotOnTheSameDayAgain) {
    {
        Daily g;
        g.BackHomeFromPause();
        ASSERT_TRUE(g.Open("dailyBonus"));
        g.Press("daily.close");
        g.Seconds(0.4f);
        g.BackHomeFromPause();
        EXPECT_FALSE(g.Open("dailyBonus"));
    }
    // The block above has to end first, because its destructor clears the fixed date that this
    // launch sets again.
    Daily sameDay("2026-12-23 00:00:00", 2);
    sameDay.BackHomeFromPause();
    EXPECT_FALSE(sameDay.Open("dailyBonus"));
    EXPECT_FALSE(sameDay.daily().isSetUp());
}

// Starts from no stars, so the totals show what was paid: 50 for today, then 75 more for the next
// day makes 125. After the first claim the doubling button turns into a plain one with a
// multiplier of 1.
TEST(DailyBonus, APlainClaimThenTheNextDayInAdvanceThenItClosesHalfASecondLater) {
    Daily g(std::nullopt, std::nullopt);
    g.BackHomeFromPause();
    g.Press("daily.claim");
    EXPECT_EQ(g.data().Star, 50);
    EXPECT_EQ(g.Saved()["Star"], 50);
    EXPECT_EQ(g.Cell(0)["heading"], "DAY 1");
    EXPECT_EQ(g.Cell(0)["content"], "+50");
    EXPECT_TRUE(g.Cell(0)["done"]);
    EXPECT_EQ(g.Cell(1)["heading"], "NEXT");
    EXPECT_EQ(g.Cell(1)["content"], "+75");
    EXPECT_FALSE(g.State()["daily"]["claim"]);
    EXPECT_EQ(g.State()["daily"]["claim2xCaption"], "CLAIM");
    EXPECT_EQ(g.State()["daily"]["rewardX"], 1);
    // The claim left alone sits in the middle of the panel.
    g.Frames(1);
    EXPECT_EQ(g.daily().btnClaim2x->GetComponent<platform::RectTransform>()->anchoredPosition().x,
              0.0f);

    g.Press("daily.claim2x");
    // The stars may arrive some frames after the press. Stopping on the very frame they do gives
    // the closing delay below a known start.
    g.Until([&] { return g.data().Star == 125; }, 300);
    ASSERT_EQ(g.data().Star, 125);  // tomorrow's 75 once, not doubled
    EXPECT_EQ(g.Cell(1)["heading"], "DAY 2");
    EXPECT_TRUE(g.Cell(1)["done"]);
    EXPECT_FALSE(g.State()["daily"]["claim2x"]);
    // The half second is bracketed: at 0.45 s the panel still takes input, at 0.55 s it no longer
    // does, and 0.3 s later the screen is gone.
    g.Seconds(0.45f);
    EXPECT_TRUE(g.daily().content->blocksRaycasts());
    g.Seconds(0.1f);
    EXPECT_FALSE(g.daily().content->blocksRaycasts());
    g.Seconds(0.3f);
    EXPECT_FALSE(g.Open("dailyBonus"));
}

// A stored day of 4 offers index 5, the sixth day. Its 200 stars doubled make 400, and the total
// must stay there when the seventh day's ball is claimed.
TEST(DailyBonus, AVideoFirstDoublesTheDayAndTheAdvanceClaimIsSingle) {
    Daily g(kYesterday, 4);
    g.BackHomeFromPause();
    ASSERT_EQ(g.State()["daily"]["today"], 5);
    g.Press("daily.claim2x");
    g.WatchVideo();
    EXPECT_EQ(g.data().Star, 400);
    EXPECT_EQ(g.Cell(5)["content"], "+400");
    EXPECT_EQ(g.Cell(6)["heading"], "NEXT");
    EXPECT_EQ(g.Cell(6)["content"], "");
    // The advance claim of the seventh day gives its ball, whatever the multiplier.
    g.Seconds(0.5f);
    g.Press("daily.claim2x");
    g.WatchVideo();
    EXPECT_EQ(g.data().Star, 400);
    EXPECT_THAT(g.data().BallIDs, Contains(19));
    EXPECT_TRUE(g.catalogue(19).IsUnlocked());
    EXPECT_THAT(g.Saved()["BallIDs"], Contains(19));
}

TEST(DailyBonus, ADoubledBallDayGivesJustTheBall) {
    Daily g(kYesterday, 1);
    g.BackHomeFromPause();
    // On a ball day the reward is the ball's id, so 13 here is no number of stars and doubling
    // must not touch it.
    ASSERT_EQ(g.State()["daily"]["reward"], 13);
    g.Press("daily.claim2x");
    g.WatchVideo();
    EXPECT_THAT(g.data().BallIDs, Contains(13));
    EXPECT_TRUE(g.catalogue(13).IsUnlocked());
    EXPECT_EQ(g.data().Star, 0);
    EXPECT_TRUE(g.Cell(2)["done"]);
}

TEST(DailyBonus, AnOwnedDailyBallMakesItsDayGiveStars) {
    // The saved record already owns ball 13, the third day's gift. That day falls back to 75
    // stars, which on top of the 10 saved make 85.
    Daily g(kYesterday, 1, {},
            R"({"Star":10,"BestScore":0,"BallID":0,"BallIDs":[0,13],"BUCProgress":[]})");
    g.BackHomeFromPause();
    EXPECT_EQ(g.Cell(2)["content"], "+75");
    EXPECT_EQ(g.daily().dailyItems[2]->avatar->sprite(), g.daily().starSprite);
    g.Press("daily.claim");
    EXPECT_EQ(g.data().Star, 85);
}

TEST(DailyBonus, WithoutAVideoNothingIsClaimed) {
    Daily g(kYesterday, std::nullopt, "none");
    g.BackHomeFromPause();
    g.Press("daily.claim2x");
    // Longer than the 2.6 s a video needs to pay out, so a late reward would show up in the
    // checks.
    g.Seconds(3.0f);
    EXPECT_EQ(g.data().Star, 0);
    EXPECT_EQ(g.State()["daily"]["rewardX"], 0);
    EXPECT_TRUE(g.State()["daily"]["claim"]);
    EXPECT_FALSE(g.Cell(0)["done"]);
}

}  // namespace
}  // namespace hoopfall
