#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "platform/RemoteConfig.h"
#include "platform/ServiceTask.h"

namespace hoopfall::platform {

/// What a remote-configuration server's reply to a fetch means for the service: the task's
/// outcome, the fetch status kept afterwards and, on success, the fetched values.
struct RemoteConfigResponse {
    /// How long a throttled server is left alone when it does not say.
    static constexpr std::chrono::seconds kDefaultThrottle{3600};

    ServiceTask task;
    RemoteConfig::FetchInfo info;
    std::map<std::string, std::string> values;

    /// Reads an HTTP reply: `status` 0 when no reply came, `retryAfter` the seconds of a
    /// Retry-After header. A 200 whose body is a JSON object succeeds (strings as they are, other
    /// values as JSON text); 429 and 503 are throttling until `now` plus the delay; anything else
    /// fails.
    static RemoteConfigResponse Read(int status, const std::string& body,
                                     std::optional<std::chrono::seconds> retryAfter,
                                     std::chrono::system_clock::time_point now);
    /// A fetch that brought `values`.
    static RemoteConfigResponse Succeeded(std::map<std::string, std::string> values);
    /// The answer to a fetch asked while the server still throttles, until `until`.
    static RemoteConfigResponse StillThrottled(std::chrono::system_clock::time_point until);
};

}  // namespace hoopfall::platform
