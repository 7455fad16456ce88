#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

TEST(TaskGroup, GroupsInsideJobsFinishEvenWithMoreJobsThanWorkers) {
    // Every outer job waits on a group of its own: each waiter must be able to run its own jobs,
    // or the shared workers, all busy waiting, would never get to them.
    const unsigned outerJobs = 4 * std::max(2u, std::thread::hardware_concurrency());
    std::vector<int> sums(outerJobs, 0);
    TaskGroup outer;
    for (unsigned i = 0; i < outerJobs; ++i) {
        outer.Run([&sum = sums[i]] {
            std::vector<int> parts(6, 0);
            TaskGroup inner;
            for (int k = 0; k < 6; ++k) inner.Run([&parts, k] { parts[k] = k + 1; });
            inner.Wait();
            for (int part : parts) sum += part;
        });
    }
    outer.Wait();
    for (int sum : sums) EXPECT_EQ(sum, 21);
}

TEST(TaskGroup, GroupsShareOneBoundedSetOfWorkers) {
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t most = cores > 1 ? cores - 1 : 1;
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> finished{0};
        TaskGroup group;
        for (int i = 0; i < 32; ++i) group.Run([&finished] { ++finished; });
        group.Wait();
        EXPECT_EQ(finished, 32);
    }
    EXPECT_GE(TaskGroup::WorkerCount(), 1u);
    EXPECT_LE(TaskGroup::WorkerCount(), most);
}

TEST(TaskGroup, AForkedChildRunsGroupsOfItsOwn) {
    // The parent's workers are left mid-way on the shared set's lock and signals; a child that
    // used that set would wait forever for workers it does not have. Forking right after a wait,
    // while workers are going back to sleep, catches the set at its most tangled.
    for (int round = 0; round < 10; ++round) {
        TaskGroup warm;
        for (int i = 0; i < 64; ++i) warm.Run([] {});
        warm.Wait();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);  // a hang ends the child instead of the test run
            std::atomic<int> finished{0};
            TaskGroup group;
            for (int i = 0; i < 16; ++i) group.Run([&finished] { ++finished; });
            group.Wait();
            _exit(finished == 16 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed in round " << round;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}
