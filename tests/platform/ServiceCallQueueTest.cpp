#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ServiceCallQueue.h"

using namespace hoopfall::platform;

// Answers run once due, earliest first and in posting order among equals, each posted one dated
// from the latest run; one posted by an answer with no delay runs in the same run, and one
// posted from another thread while the queue owes nothing is not lost.
TEST(ServiceCallQueue, AnswersRunWhenDueInOrderFromAnyThread) {
    ServiceCallQueue queue;
    std::vector<std::string> ran;
    queue.Post(2.0, [&] { ran.push_back("b"); });
    queue.Post(1.0, [&] {
        ran.push_back("a");
        queue.Post(0.0, [&] { ran.push_back("a-next"); });
    });
    queue.Post(2.0, [&] { ran.push_back("c"); });
    queue.RunDue(0.5);
    EXPECT_TRUE(ran.empty());
    queue.RunDue(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a-next"}));
    queue.RunDue(5.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a-next", "b", "c"}));
    EXPECT_EQ(queue.pending(), 0);

    // Dated from the run at 5 s: due at 5.5 s.
    std::thread poster([&] { queue.Post(0.5, [&] { ran.push_back("d"); }); });
    poster.join();
    queue.RunDue(5.4);
    EXPECT_EQ(queue.pending(), 1);
    queue.RunDue(5.5);
    EXPECT_EQ(ran.back(), "d");
    EXPECT_EQ(queue.pending(), 0);
}
