/*
 * Checks the rule functions for the daily calendar, the prize deal and the highlight's waits by
 * calling them directly, with data built by hand and no running game. The calendar checks compare
 * rewards and dates with fixed tables. The deal checks draw from platform::Random, so the
 * statistical one seeds it first. The timing check chains three functions: the move count sets the
 * change per step, and that change then drives each wait from the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/Random.h"
#include "progress/BallData.h"
#include "progress/GameData.h"
#include "rewards/DailyCalendar.h"
#include "rewards/SpinDeal.h"
#include "rewards/SpinTiming.h"

namespace hoopfall {
namespace {

using ::testing::ElementsAre;

TEST(DailyCalendarRules, DayRewardsFollowTheCalendarAndOwnedBalls) {
    GameData fresh;
    GameData owner;
    // Owns 13 and 19, the two balls of the calendar, so days 2 and 6 pay 75 and 200 stars instead.
    owner.BallIDs = {0, 13, 19};
    // Indexed by day from 0. On days 2 and 6 the number is a ball id, elsewhere a star amount, so
    // callers need IsRewardStar to tell them apart. Index 7 lies past the last reward and gives 0.
    const std::vector<int> freshRewards = {50, 75, 13, 100, 150, 200, 19, 0};
    const std::vector<int> ownerRewards = {50, 75, 75, 100, 150, 200, 200, 0};
    for (int day = 0; day < 8; ++day) {
        EXPECT_EQ(DailyCalendar::GetDayReward(day, fresh), freshRewards[static_cast<size_t>(day)])
            << day;
        EXPECT_EQ(DailyCalendar::GetDayReward(day, owner), ownerRewards[static_cast<size_t>(day)])
            << day;
        EXPECT_EQ(DailyCalendar::IsRewardStar(day, owner), true) << day;
        EXPECT_EQ(DailyCalendar::IsRewardStar(day, fresh), day != 2 && day != 6) << day;
    }
    EXPECT_EQ(DailyCalendar::GetDayReward(-1, fresh), 0);
}

TEST(DailyCalendarRules, TheOfferedDayAndTheNewDayTest) {
    // The argument is the index before the offered one: -1 offers day 0, and 6 wraps round to day
    // 0.
    EXPECT_EQ(DailyCalendar::TodayIndex(-1), 0);
    EXPECT_EQ(DailyCalendar::TodayIndex(0), 1);
    EXPECT_EQ(DailyCalendar::TodayIndex(5), 6);
    EXPECT_EQ(DailyCalendar::TodayIndex(6), 0);

    const platform::Date today{2026, 12, 23};
    EXPECT_TRUE(DailyCalendar::IsNewDay("", today));
    EXPECT_TRUE(DailyCalendar::IsNewDay("2026-12-22 00:00:00", today));
    // Day 30 is greater than day 23, so comparing the day of the month alone would fail here.
    EXPECT_TRUE(DailyCalendar::IsNewDay("2026-11-30 00:00:00", today));
    EXPECT_TRUE(DailyCalendar::IsNewDay("not a date", today));
    EXPECT_FALSE(DailyCalendar::IsNewDay("2026-12-23 00:00:00", today));
    // A stored day later than today is not a new day either, so a plain "differs from today" test
    // would be wrong.
    EXPECT_FALSE(DailyCalendar::IsNewDay("2026-12-24 00:00:00", today));
}

TEST(SpinDealRules, StarTableBands) {
    // First and last draw of each band; 65 to 79, for example, give 35 stars.
    const std::vector<std::pair<int, int>> edges = {
        {0, 5},   {14, 5},  {15, 10}, {29, 10}, {30, 15}, {49, 15}, {50, 25},
        {64, 25}, {65, 35}, {79, 35}, {80, 45}, {87, 45}, {88, 50}, {92, 50},
        {93, 60}, {94, 60}, {95, 75}, {97, 75}, {98, 80}, {99, 80}};
    for (auto [c, stars] : edges) EXPECT_EQ(SpinDeal::StarsForDraw(c), stars) << c;
}

TEST(SpinDealRules, ADealHoldsAtMostOneBallAndBallsAboutOnceInThreeDeals) {
    // A fixed seed repeats the same draws, so the tolerance below gives the same verdict on each
    // run.
    platform::Random::InitState(7);
    const std::vector<int> balls = {8, 16, 20, 31};
    int dealsWithBall = 0;
    std::map<int, int> ballSeen;
    const int kDeals = 4000;
    for (int i = 0; i < kDeals; ++i) {
        const auto deal = SpinDeal::Deal(balls);
        const int count = static_cast<int>(
            std::count_if(deal.begin(), deal.end(), [](auto& s) { return s.IsBall(); }));
        // At most one ball per deal lets the sum of counts stand for the number of deals with a
        // ball.
        ASSERT_LE(count, 1);
        dealsWithBall += count;
        for (const SpinItemData& s : deal) {
            if (s.IsBall()) {
                EXPECT_EQ(s.Value, 0);
                ++ballSeen[s.ID];
            } else {
                EXPECT_EQ(s.ID, -1);
                EXPECT_GE(s.Value, 5);
            }
        }
    }
    // Four slots at 35 % each: 1 − 0.65⁴ ≈ 82 % of the deals hold the ball.
    EXPECT_NEAR(dealsWithBall / static_cast<double>(kDeals), 1.0 - 0.65 * 0.65 * 0.65 * 0.65, 0.03);
    EXPECT_EQ(ballSeen.size(), balls.size());

    // With no balls left to win, each slot must fall back to stars.
    for (int i = 0; i < 200; ++i)
        for (const SpinItemData& s : SpinDeal::Deal({})) EXPECT_FALSE(s.IsBall());
}

TEST(SpinDealRules, TheListOfWinnableBallsIsMadeOnceAndOnlyShrinks) {
    std::vector<BallData> catalogue(6);
    for (int i = 0; i < 6; ++i) catalogue[static_cast<size_t>(i)].ID = i;
    catalogue[1].UnlockBy = catalogue[3].UnlockBy = catalogue[5].UnlockBy = UnlockConditions::Spin;
    GameData data;
    data.BallIDs = {0, 3};
    // An empty optional means the list is not made yet. The first refresh fills it with unowned
    // spin balls: 1, 3 and 5 less the owned 3.
    std::optional<std::vector<int>> list;
    SpinDeal::RefreshRewardableBalls(list, catalogue, data);
    ASSERT_TRUE(list);
    EXPECT_THAT(*list, ElementsAre(1, 5));
    // A ball that turns spin-only later does not join a list that exists already.
    catalogue[4].UnlockBy = UnlockConditions::Spin;
    data.BallIDs.push_back(5);
    SpinDeal::RefreshRewardableBalls(list, catalogue, data);
    EXPECT_THAT(*list, ElementsAre(1));
}

TEST(SpinTimingRules, AFirstTurnSlowsDownAndSpeedsUpOverTheClip) {
    const float clip = 4.0f;
    for (int r = 0; r < 4; ++r) {
        // 8 times 4 is 32, and r adds at most 3.
        const int result = SpinTiming::Moves(r, 8, 4, 0);
        ASSERT_GE(result, 32);
        ASSERT_LE(result, 35);
        const float reduce = SpinTiming::DelayReduce(SpinTiming::kStartDelay, result, clip);
        ASSERT_GT(reduce, 0.0f);
        std::vector<float> waits;
        float delay = SpinTiming::kStartDelay;
        for (int move = 1; move <= result; ++move) {
            // Each wait is computed from the previous one, so the moves must be run in order from
            // 1.
            delay = SpinTiming::NextDelay(delay, move, result, reduce);
            waits.push_back(delay);
        }
        const auto shortest = std::min_element(waits.begin(), waits.end()) - waits.begin();
        for (long i = 1; i <= shortest; ++i)
            EXPECT_LT(waits[static_cast<size_t>(i)], waits[static_cast<size_t>(i - 1)]);
        for (size_t i = static_cast<size_t>(shortest) + 1; i < waits.size(); ++i)
            EXPECT_GT(waits[i], waits[i - 1]);
        // The shortest step is the middle move (moves count from 1).
        EXPECT_NEAR(static_cast<double>(shortest + 1), result / 2.0, 1.0);
        EXPECT_NEAR(waits.back(), SpinTiming::kStartDelay, 2 * reduce + 1e-5f);
        float total = 0.0f;
        for (float w : waits) total += w;
        EXPECT_NEAR(total, clip, 0.2f);
    }
    // A single move leaves nothing to slow down or speed up, so the change is 0.
    EXPECT_EQ(SpinTiming::DelayReduce(0.2f, 1, clip), 0.0f);
}

}  // namespace
}  // namespace hoopfall
