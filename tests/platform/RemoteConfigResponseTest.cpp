/*
 * Feeds server replies straight to RemoteConfigResponse::Read and checks the task result, fetch
 * status, throttle time and values it derives. Status, body, retry delay and current time are all
 * arguments, so no network or waiting is involved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/RemoteConfigResponse.h"

using namespace hoopfall::platform;
using std::chrono::seconds;
using Status = RemoteConfig::FetchStatus;
using Reason = RemoteConfig::FetchFailureReason;

TEST(RemoteConfigResponse, ServerRepliesMapToTheServiceOutcome) {
    // A fixed time lets the end of the throttle be compared exactly.
    const auto now = std::chrono::system_clock::time_point(seconds(1'800'000'000));
    struct Case {
        int status;
        std::string body;
        std::optional<seconds> retryAfter;
        TaskStatus task;
        Status fetch;
        Reason reason;
        seconds throttle;
    };
    // A success carries Reason::Invalid, as there is no failure to explain. 429 with a delay of
    // 120 s throttles until now + 120 s, while 503 without one uses kDefaultThrottle. The last
    // body is valid JSON but not an object, so it fails like broken JSON despite status 200.
    const Case cases[] = {
        {200,
         R"({"config_version": "2"})",
         {},
         TaskStatus::Completed,
         Status::Success,
         Reason::Invalid,
         seconds(0)},
        {429, "", seconds(120), TaskStatus::Faulted, Status::Failure, Reason::Throttled,
         seconds(120)},
        {503,
         "",
         {},
         TaskStatus::Faulted,
         Status::Failure,
         Reason::Throttled,
         RemoteConfigResponse::kDefaultThrottle},
        {500, "", {}, TaskStatus::Faulted, Status::Failure, Reason::Error, seconds(0)},
        {0, "", {}, TaskStatus::Faulted, Status::Failure, Reason::Error, seconds(0)},
        {200, "not json", {}, TaskStatus::Faulted, Status::Failure, Reason::Error, seconds(0)},
        {200,
         R"(["config_version"])",
         {},
         TaskStatus::Faulted,
         Status::Failure,
         Reason::Error,
         seconds(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        const RemoteConfigResponse r =
            RemoteConfigResponse::Read(c.status, c.body, c.retryAfter, now);
        EXPECT_EQ(r.task.status, c.task);
        EXPECT_EQ(r.task.error.has_value(), c.task == TaskStatus::Faulted);
        EXPECT_EQ(r.info.lastFetchStatus, c.fetch);
        EXPECT_EQ(r.info.lastFetchFailureReason, c.reason);
        // The `throttle` column counts for throttled rows alone; the zeros elsewhere are not
        // compared.
        if (c.reason == Reason::Throttled) {
            EXPECT_EQ(r.info.throttledEndTime, now + c.throttle);
        }
        if (c.fetch != Status::Success) {
            EXPECT_TRUE(r.values.empty());
        }
    }
}

TEST(RemoteConfigResponse, ValuesOtherThanTextKeepTheirJsonText) {
    const RemoteConfigResponse r = RemoteConfigResponse::Read(
        200, R"({"config_version": "3", "hops": 4, "on": true, "odds": [1, 2]})", std::nullopt,
        std::chrono::system_clock::now());
    ASSERT_EQ(r.values.size(), 4u);
    // Text loses its JSON quotes, while other kinds are written out as compact JSON, so "[1, 2]"
    // comes back without its space.
    EXPECT_EQ(r.values.at("config_version"), "3");
    EXPECT_EQ(r.values.at("hops"), "4");
    EXPECT_EQ(r.values.at("on"), "true");
    EXPECT_EQ(r.values.at("odds"), "[1,2]");
}
