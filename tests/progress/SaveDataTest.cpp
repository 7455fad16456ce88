/*
 * Checks what a launch makes of the stored preferences: fresh, saved, damaged or out-of-range
 * records, and the daily login count. A test writes preference keys, pins today's date and calls
 * Launch, which builds a catalogue and then a data controller that loads against it. The store
 * outlives each Launch, so calling it again within a test plays the part of the next start of the
 * game. The sound, login and daily flags are static members of GlobalManager and carry over
 * between tests, so tests that check the daily flag first set it to the wrong value. A last test
 * covers the date text and day arithmetic the login count depends on.
 */
#include <gtest/gtest.h>

#include "platform/Calendar.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"

using namespace hoopfall;
using platform::Date;
using platform::PlayerPrefs;

namespace {

/// A catalogue of `balls` entries and a data controller loading from the in-memory store.
class SaveData : public ::testing::Test {
  protected:
    void SetUp() override {
        // A new store for each test, so no keys leak in from the one before. Both this and the
        // date must be in place before Launch, which reads them while loading.
        PlayerPrefs::OpenInMemory();
        platform::Calendar::SetToday({2026, 12, 23});
    }
    // Without this the pinned date would stay in force for later tests in the same process.
    void TearDown() override { platform::Calendar::ClearToday(); }

    // Starts the game's data side afresh on the current store. The catalogue is filled before the
    // data controller is added, because loading sizes BUCProgress to the number of balls and
    // copies progress into their entries. The previous engine is replaced here, so a reference
    // returned by an earlier call must not be used afterwards.
    DataController& Launch(int balls = 3) {
        engine_ = std::make_unique<platform::Engine>();
        auto& catalogueObject = engine_->scene().CreateObject("AssetController");
        catalogue_ = &catalogueObject.AddComponent<AssetController>();
        // Ball i needs a total of i * 10, so ball 0 needs nothing, ball 1 needs 10 and ball 2
        // needs 20.
        for (int i = 0; i < balls; ++i)
            catalogue_->ListBallData.push_back(
                BallData{i, nullptr, UnlockConditions::Star, i * 10, 0, ""});
        return engine_->scene().CreateObject("DataController").AddComponent<DataController>();
    }

    std::unique_ptr<platform::Engine> engine_;
    // Points into the scene of the latest Launch and is not owned here.
    AssetController* catalogue_ = nullptr;
};

}  // namespace

TEST_F(SaveData, FirstLaunchHasFreshRecordsAndStoresTodayOnly) {
    // An earlier game in this process already offered its daily bonus.
    GlobalManager::IsDailyShown = true;
    DataController& data = Launch(3);
    EXPECT_EQ(data.Data.ToJson(),
              R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})");
    EXPECT_EQ(data.Stats.ToJson(),
              R"({"SwishCount":0,"ContinueCount":0,"GamePlayCount":0,"TotalScore":0})");
    EXPECT_TRUE(GlobalManager::IsSoundOn);
    EXPECT_TRUE(GlobalManager::IsVibrationOn);
    EXPECT_FALSE(GlobalManager::IsTutDone);
    EXPECT_FALSE(GlobalManager::IsDailyShown);
    // -1 is the value read when no login day is stored. The first launch writes LastLogin but
    // leaves LoginDay out, so the count starts on the next day.
    EXPECT_EQ(GlobalManager::LoginDay, -1);
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "2026-12-23 00:00:00");
    EXPECT_FALSE(PlayerPrefs::HasKey("LoginDay"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GameData"));  // fresh records live in memory until saved
}

TEST_F(SaveData, DailyRollover) {
    struct Case {
        const char* name;
        Date today;
        // -2 marks a missing key because -1 is already what the loader reports for one.
        int storedLoginDay;  // -2: absent
        bool dailyShown;
        int loginDayWritten;  // -2: unchanged / absent
        const char* lastLogin;
    };
    // The stored last launch is 2026-12-22 in each case. A later today adds one to the login day
    // however long the gap: 18 days away still turns 2 into 3, a missing day counts as -1 and
    // becomes 0, and 6 wraps to 0. On the same day, or with the clock set back, the day stays as
    // it was.
    const Case cases[] = {
        {"same day", {2026, 12, 22}, 3, true, 3, "2026-12-22 00:00:00"},
        {"a last launch ahead of the clock counts as today",
         {2026, 12, 20},
         3,
         true,
         3,
         "2026-12-20 00:00:00"},
        {"next day after the first launch", {2026, 12, 23}, -2, false, 0, "2026-12-23 00:00:00"},
        {"several days away advance one", {2027, 1, 9}, 2, false, 3, "2027-01-09 00:00:00"},
        {"day 6 wraps to 0", {2026, 12, 23}, 6, false, 0, "2026-12-23 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::SetString("LastLogin", "2026-12-22 00:00:00");
        if (c.storedLoginDay != -2) PlayerPrefs::SetInt("LoginDay", c.storedLoginDay);
        platform::Calendar::SetToday(c.today);
        // Starts from the opposite of the expected value, so the check passes only if loading sets
        // the flag.
        GlobalManager::IsDailyShown = !c.dailyShown;
        Launch();
        EXPECT_EQ(GlobalManager::IsDailyShown, c.dailyShown);
        EXPECT_EQ(GlobalManager::LoginDay,
                  c.storedLoginDay == -2 ? -1 : c.storedLoginDay);  // the value read
        // The store holds the advanced day while LoginDay in memory keeps the one read: a stored 2
        // leaves 2 in memory and 3 in the store.
        EXPECT_EQ(PlayerPrefs::GetInt("LoginDay", -2), c.loginDayWritten);
        EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), c.lastLogin);
    }
}

TEST_F(SaveData, SavedRecordsReadBackExactlyAndFillTheCatalogue) {
    DataController& first = Launch(3);
    first.Data = GameData{42, 17, 2, {0, 2, 1}, {0, 5, 9}};
    first.Stats = GameStats{7, 3, 21, 380};
    // Data and stats are separate records under separate keys, so each needs its own save.
    first.SaveData();
    first.SaveStats();
    DataController& second = Launch(3);
    EXPECT_EQ(second.Data.ToJson(),
              R"({"Star":42,"BestScore":17,"BallID":2,"BallIDs":[0,2,1],"BUCProgress":[0,5,9]})");
    EXPECT_EQ(second.Stats.ToJson(),
              R"({"SwishCount":7,"ContinueCount":3,"GamePlayCount":21,"TotalScore":380})");
    // Loading copies BUCProgress into the new catalogue by ball index, so entry 1 receives 5 and
    // entry 2 receives 9.
    EXPECT_EQ(catalogue_->ListBallData[1].UCCurrent, 5);
    EXPECT_EQ(catalogue_->ListBallData[2].UCCurrent, 9);
}

TEST_F(SaveData, DamagedRecordsNeverStopTheLoaderOrCostTheOtherRecord) {
    PlayerPrefs::SetString("GameData", "{\"Star\":5,");  // cut off mid-write by an older version
    PlayerPrefs::SetString(
        "GameStats", R"({"SwishCount":4,"ContinueCount":0,"GamePlayCount":9,"TotalScore":50})");
    PlayerPrefs::SetString("LastLogin", "not a date");
    DataController& data = Launch(2);
    // Even a record that could not be read ends up with one progress entry per ball.
    EXPECT_EQ(data.Data.BUCProgress.size(), 2u);
    EXPECT_EQ(data.Data.Star, 0);
    EXPECT_EQ(data.Stats.GamePlayCount, 9);
    // The unreadable text is kept under its own key, so starting from a fresh record does not
    // destroy it.
    EXPECT_EQ(PlayerPrefs::GetString("GameDataUnreadable"), "{\"Star\":5,");
    EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "2026-12-23 00:00:00");

    PlayerPrefs::SetString(
        "GameData", R"({"Star":3,"BestScore":1,"BallID":0,"BallIDs":[0],"BUCProgress":[0,4]})");
    DataController& grown = Launch(4);  // two balls were added to the catalogue since
    // Progress already saved keeps its place, and the added balls start at 0.
    EXPECT_EQ(grown.Data.BUCProgress, (std::vector<int>{0, 4, 0, 0}));
    EXPECT_EQ(grown.Data.Star, 3);
}

TEST_F(SaveData, CatalogueProgressNeverGoesDown) {
    DataController& data = Launch(3);
    catalogue_->UpdateBallUC(2, 9);
    catalogue_->UpdateBallUC(2, 7);
    // The 7 that came after 9 is ignored, and the accepted value also reaches the record that gets
    // saved.
    EXPECT_EQ(data.Data.BUCProgress[2], 9);
    catalogue_->UpdateBallUC(2, 12);
    EXPECT_EQ(catalogue_->ListBallData[2].UCCurrent, 12);
    catalogue_->UnlockBall(1);  // total 10
    EXPECT_TRUE(catalogue_->ListBallData[1].IsUnlocked());
    EXPECT_EQ(data.Data.BUCProgress[1], 10);
    catalogue_->UnlockBall(2);  // total 20
    // Unlocking lifts progress to the ball's total, here from 12 to 20.
    EXPECT_EQ(data.Data.BUCProgress[2], 20);
    EXPECT_TRUE(
        catalogue_->ListBallData[0].IsUnlocked());  // a total of 0 is unlocked from the start
}

TEST_F(SaveData, HostileRecordsAreRepairedToWhatTheCatalogueAndTheGameAllowWithOneLine) {
    std::string longProgress = "[7";
    // Adds 9,999 entries to the first, making 10,000. The expected log line speaks of 1024 entries
    // and the record ends with 3.
    for (int i = 1; i < 10000; ++i) longProgress += ",7";
    longProgress += "]";
    struct Case {
        const char* what;
        std::string gameData;  // "" leaves the key out
        std::string gameStats;
        std::string lastLogin;
        int loginDay;  // -2: absent
        const char* data;
        const char* stats;
        const char* repaired;  // a part of the one log line; "" when nothing needs repair
        bool dailyShown = false;
        int loginDayAfter = 0;
    };
    // The cases keep pointers into this string, so it must outlive them and stay unchanged.
    const std::string stats0 =
        R"({"SwishCount":0,"ContinueCount":0,"GamePlayCount":0,"TotalScore":0})";
    // Numbers out of range are held to 0 or 2147483647. The best score 4294967297 is 2^32 + 1,
    // which would turn into 1 if it were simply cut to 32 bits. A value of the wrong kind becomes
    // 0, even the text "7". Ball 0 is always owned, so [-1,-5,2,2,7] becomes [0,2], and the
    // selected ball falls back to 0 unless it is owned.
    const Case cases[] = {
        {"a selected ball below 0", R"({"BallID":-1,"BallIDs":[0,1],"BUCProgress":[0,0,0]})", "",
         "", -2, R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0,1],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "GameData.BallID was held to 0"},
        {"a selected ball not in the catalogue", R"({"BallID":100000,"BallIDs":[0,1]})", "", "", -2,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0,1],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "BallID 100000 is not an owned ball"},
        {"no ball owned", R"({"BallIDs":[]})", "", "", -2,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "BallIDs lacked ball 0"},
        {"owned balls below 0, repeated and unknown", R"({"BallID":2,"BallIDs":[-1,-5,2,2,7]})", "",
         "", -2, R"({"Star":0,"BestScore":0,"BallID":2,"BallIDs":[0,2],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "BallIDs held unknown or repeated balls"},
        {"stars past any int", R"({"Star":1e300,"BestScore":-5})", "", "", -2,
         R"({"Star":2147483647,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "GameData.Star was held to 2147483647"},
        {"a 64-bit best score", R"({"BestScore":4294967297})", "", "", -2,
         R"({"Star":0,"BestScore":2147483647,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "GameData.BestScore was held to 2147483647"},
        {"progress for 10,000 balls", R"({"BUCProgress":)" + longProgress + "}", "", "", -2,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[7,7,7]})",
         stats0.c_str(), "BUCProgress had 1024 entries for 3 balls"},
        {"counters of the wrong kind or below 0", "",
         R"({"SwishCount":"7","ContinueCount":-3,"GamePlayCount":[1],"TotalScore":1e20})", "", -2,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         R"({"SwishCount":0,"ContinueCount":0,"GamePlayCount":0,"TotalScore":2147483647})",
         "GameStats.SwishCount was not a number"},
        {"a login day at the end of int", "", "", "2026-12-22 00:00:00", 2147483647,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "LoginDay 2147483647 is no day of the week", false, 0},
        {"a last launch in the far future", "", "", "9999-12-31 23:59:59", 4,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "LastLogin \"9999-12-31 23:59:59\" lies in the future", true, 4},
        {"a date with junk after it", "", "", "2026-12-22 00:00:00 junk", 4,
         R"({"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[0,0,0]})",
         stats0.c_str(), "", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::OpenInMemory();
        GlobalManager::IsDailyShown = !c.dailyShown;
        if (!c.gameData.empty()) PlayerPrefs::SetString("GameData", c.gameData);
        if (!c.gameStats.empty()) PlayerPrefs::SetString("GameStats", c.gameStats);
        if (!c.lastLogin.empty()) PlayerPrefs::SetString("LastLogin", c.lastLogin);
        if (c.loginDay != -2) PlayerPrefs::SetInt("LoginDay", c.loginDay);
        // Cleared right before loading, so the lines counted below come from this launch alone.
        platform::Log::Clear();
        DataController& data = Launch(3);
        EXPECT_EQ(data.Data.ToJson(), c.data);
        EXPECT_EQ(data.Stats.ToJson(), c.stats);
        std::vector<std::string> repairLines;
        for (const std::string& line : platform::Log::Lines())
            if (line.find("save data repaired") != std::string::npos) repairLines.push_back(line);
        // Tests the first character, so an empty text means that no repair line may appear.
        if (*c.repaired) {
            // Several faults in one case must still share a single line. The check is fatal
            // because the next line reads the first entry.
            ASSERT_EQ(repairLines.size(), 1u);
            EXPECT_NE(repairLines[0].find(c.repaired), std::string::npos) << repairLines[0];
        } else {
            EXPECT_TRUE(repairLines.empty());
        }
        // Without a stored last launch the daily flag and login day follow the first-launch path,
        // which another test covers.
        if (!c.lastLogin.empty()) {
            EXPECT_EQ(GlobalManager::IsDailyShown, c.dailyShown);
            EXPECT_EQ(PlayerPrefs::GetInt("LoginDay", -2), c.loginDayAfter);
            EXPECT_EQ(PlayerPrefs::GetString("LastLogin"), "2026-12-23 00:00:00");
        }
        // What the repair leaves is a record the next launch takes as it stands.
        data.SaveAll();
        platform::Log::Clear();
        EXPECT_EQ(Launch(3).Data.ToJson(), c.data);
        // Nothing at all may be logged this time, which shows that the repaired values were saved
        // and need no second repair.
        EXPECT_TRUE(platform::Log::Lines().empty());
    }
}

TEST(Calendar, DateTextReadsBackToTheSameDay) {
    for (Date d : {Date{2026, 12, 23}, Date{2024, 2, 29}, Date{1999, 1, 1}}) {
        auto back = Date::Parse(d.ToText());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, d);
    }
    // The layout is right but February has no 30th day, so the parser checks the calendar as well
    // as the digits.
    EXPECT_FALSE(Date::Parse("2026-02-30 00:00:00"));
    EXPECT_FALSE(Date::Parse("12/23/2026"));
    EXPECT_EQ(Date::DaysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
    // The result is signed, second date minus first: 20 less 23 gives -3.
    EXPECT_EQ(Date::DaysBetween({2026, 12, 23}, {2026, 12, 20}), -3);
}
