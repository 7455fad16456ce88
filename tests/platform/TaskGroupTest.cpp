#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/TaskGroup.h"

using hoopfall::platform::TaskGroup;

TEST(TaskGroup, EveryJobHasRunWhenWaitReturns) {
    std::vector<int> results(64, 0);
    TaskGroup group;
    for (size_t i = 0; i < results.size(); ++i)
        group.Run([&results, i] { results[i] = static_cast<int>(i) * 2; });
    group.Wait();
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], static_cast<int>(i) * 2);
    // The group can be used again after a wait.
    std::atomic<int> later{0};
    group.Run([&later] { later = 5; });
    group.Wait();
    EXPECT_EQ(later, 5);
}

TEST(TaskGroup, WaitThrowsAJobsErrorAfterTheOtherJobsFinished) {
    std::atomic<int> finished{0};
    TaskGroup group;
    group.Run([] { throw std::runtime_error("bad picture"); });
    for (int i = 0; i < 8; ++i) group.Run([&finished] { ++finished; });
    try {
        group.Wait();
        FAIL() << "the job's error was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad picture");
    }
    EXPECT_EQ(finished, 8);
    EXPECT_NO_THROW(group.Wait());  // reported once
}

TEST(TaskGroup, LeavingTheScopeWaitsForTheJobs) {
    std::atomic<int> finished{0};
    {
        TaskGroup group;
        for (int i = 0; i < 16; ++i) group.Run([&finished] { ++finished; });
    }
    EXPECT_EQ(finished, 16);
}
