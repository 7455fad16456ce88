/*
 * Turns the reply to a configuration fetch into a task outcome, the fetch info to keep and the
 * values. Read looks at the status before it touches the body, and each of its branches ends in
 * one of three builders, which set task and info together so that the two agree.
 */
#include "platform/RemoteConfigResponse.h"

#include <nlohmann/json.hpp>

namespace hoopfall::platform {

namespace {

RemoteConfigResponse Failed(std::string message) {
    RemoteConfigResponse r;
    r.task = ServiceTask::Faulted({std::move(message), std::nullopt, {}});
    r.info = {RemoteConfig::FetchStatus::Failure, RemoteConfig::FetchFailureReason::Error, {}};
    return r;
}

}  // namespace

RemoteConfigResponse RemoteConfigResponse::Read(int status, const std::string& body,
                                                std::optional<std::chrono::seconds> retryAfter,
                                                std::chrono::system_clock::time_point now) {
    // An absent, zero or negative delay gives way to the default, so the end lies after `now`: 120
    // s gives now + 120 s, no header now + 3600 s.
    if (status == 429 || status == 503)
        return StillThrottled(
            now + (retryAfter && retryAfter->count() > 0 ? *retryAfter : kDefaultThrottle));
    if (status == 0) return Failed("the configuration server cannot be reached");
    if (status != 200) return Failed("the configuration server answered " + std::to_string(status));
    // With exceptions off, malformed text yields a discarded value, which is no object either, so
    // it fails below like an array.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) return Failed("the configuration is not a JSON object");
    std::map<std::string, std::string> values;
    // {"a": "x", "b": 5} becomes a = x and b = 5, both as text.
    for (const auto& [key, value] : parsed.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return Succeeded(std::move(values));
}

RemoteConfigResponse RemoteConfigResponse::Succeeded(std::map<std::string, std::string> values) {
    RemoteConfigResponse r;
    r.task = ServiceTask::Completed();
    r.info = {RemoteConfig::FetchStatus::Success, RemoteConfig::FetchFailureReason::Invalid, {}};
    r.values = std::move(values);
    return r;
}

RemoteConfigResponse RemoteConfigResponse::StillThrottled(
    std::chrono::system_clock::time_point until) {
    RemoteConfigResponse r;
    r.task = ServiceTask::Faulted({"fetches are throttled", std::nullopt, {}});
    r.info = {RemoteConfig::FetchStatus::Failure, RemoteConfig::FetchFailureReason::Throttled,
              until};
    return r;
}

}  // namespace hoopfall::platform
