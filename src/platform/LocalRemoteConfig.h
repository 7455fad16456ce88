#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "platform/LocalServiceBehaviour.h"
#include "platform/RemoteConfig.h"

namespace hoopfall::platform {

class ServiceCallQueue;

/// The stand-in remote-configuration service: it keeps the defaults, answers a fetch a moment
/// later through the queue, and reports the outcome it was told to.
class LocalRemoteConfig : public RemoteConfig {
  public:
    /// What a fetch reports: the task's outcome and the status the service keeps afterwards.
    struct Answer {
        ServiceTask task;
        FetchInfo info;
    };

    LocalRemoteConfig(ServiceCallQueue& queue, LocalServiceBehaviour behaviour);

    static constexpr double kFetchSeconds = 0.4;
    /// How long the stand-in server throttles fetches.
    static constexpr std::chrono::hours kThrottleLength{1};

    /// The answer of the fetches that start from now on.
    void SetAnswer(Answer answer);

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(const ServiceTask&)> done) override;
    FetchInfo info() const override;
    void ActivateFetched() override;

    std::map<std::string, std::string> defaults() const;
    int fetches() const;
    std::chrono::seconds lastCacheExpiration() const;
    bool activated() const;

  private:
    ServiceCallQueue& queue_;
    mutable std::mutex mutex_;
    Answer answer_;
    FetchInfo info_;
    std::map<std::string, std::string> defaults_;
    int fetches_ = 0;
    std::chrono::seconds lastCacheExpiration_{-1};
    bool activated_ = false;
};

}  // namespace hoopfall::platform
