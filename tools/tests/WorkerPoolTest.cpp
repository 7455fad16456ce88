// The worker pool behind the validator and the bot: every job answered exactly once, whatever a
// job does with processes of its own, and none lost when a worker dies.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/WorkerPool.h"

using hoopfall::levels::WorkerPool;
using nlohmann::json;

namespace {

std::map<int, json> ById(const std::vector<json>& rows) {
    std::map<int, json> out;
    for (const json& row : rows) {
        const int id = row["id"].get<int>();
        EXPECT_FALSE(out.count(id)) << "job " << id << " answered twice";
        out[id] = row;
    }
    return out;
}

TEST(WorkerPoolTest, ProcessForkedByAJobNeverTakesPartInThePool) {
    // As a helper process forked inside a job would if it let an exception out: it must not be
    // caught by the worker's loop, answer for its parent's job and go on taking jobs.
    const std::vector<int> ids = {1, 2, 3, 4, 5, 6};
    const auto rows = WorkerPool::Run(
        ids, 2,
        [](int id) -> json {
            const pid_t child = fork();
            if (child == 0) throw std::runtime_error("the helper gave up");
            waitpid(child, nullptr, 0);
            return {{"square", id * id}};
        },
        nullptr);
    const auto byId = ById(rows);
    ASSERT_EQ(byId.size(), ids.size());
    for (int id : ids) {
        ASSERT_TRUE(byId.count(id)) << id;
        EXPECT_FALSE(byId.at(id).contains("error")) << byId.at(id).dump();
        EXPECT_EQ(byId.at(id).value("square", 0), id * id);
    }
}

TEST(WorkerPoolTest, JobsThatThrowOrKillTheirWorkerComeBackAsErrors) {
    const std::vector<int> ids = {1, 2, 3, 4, 5};
    std::vector<size_t> counts;
    const auto rows = WorkerPool::Run(
        ids, 2,
        [](int id) -> json {
            if (id == 2) throw std::runtime_error("bad input");
            if (id == 4) _exit(3);
            return {{"value", id}};
        },
        [&counts](const json&, size_t done) { counts.push_back(done); });
    const auto byId = ById(rows);
    ASSERT_EQ(byId.size(), ids.size());
    EXPECT_EQ(byId.at(2).value("error", ""), "bad input");
    EXPECT_EQ(byId.at(4).value("error", ""), "its worker died");
    for (int id : {1, 3, 5}) EXPECT_EQ(byId.at(id).value("value", 0), id);
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4, 5}));
}

}  // namespace
