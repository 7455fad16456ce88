#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/ServiceTask.h"

namespace hoopfall::platform {

/// The remote-configuration service: defaults registered by the app, values fetched from a
/// server and activated. Completions may run on any thread.
class RemoteConfig {
  public:
    /// The outcome of the latest fetch as the service keeps it.
    enum class FetchStatus { Success, Failure, Pending, Unknown };
    /// Why the latest fetch failed.
    enum class FetchFailureReason { Invalid, Throttled, Error };
    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::Unknown;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        /// Until when the server refuses new fetches; meaningful for a throttled fetch.
        std::chrono::system_clock::time_point throttledEndTime{};
    };

    virtual ~RemoteConfig() = default;
    /// Values in force until fetched ones are activated.
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    /// Starts a fetch; values cached longer than `cacheExpiration` are asked from the server again.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration,
                            std::function<void(const ServiceTask&)> done) = 0;
    /// The latest fetch's outcome.
    virtual FetchInfo info() const = 0;
    /// Puts the fetched values in force.
    virtual void ActivateFetched() = 0;
};

}  // namespace hoopfall::platform
