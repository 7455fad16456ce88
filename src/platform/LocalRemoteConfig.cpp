/*
 * Answers each fetch with a prepared task result and status instead of contacting a server.
 * FetchAsync marks the status as pending and posts the answer to queue_; when it runs, the status
 * is stored and then the caller is told. mutex_ guards the shared state, and this object must
 * outlive the fetches still waiting in the queue.
 */
#include "platform/LocalRemoteConfig.h"

#include "platform/ServiceCallQueue.h"

namespace hoopfall::platform {

LocalRemoteConfig::LocalRemoteConfig(ServiceCallQueue& queue, LocalServiceBehaviour behaviour)
    : queue_(queue) {
    switch (behaviour) {
        case LocalServiceBehaviour::Succeed:
            answer_ = {ServiceTask::Completed(),
                       {FetchStatus::Success, FetchFailureReason::Invalid, {}}};
            break;
        case LocalServiceBehaviour::Fail:
            answer_ = {ServiceTask::Faulted(
                           {"the configuration server cannot be reached", std::nullopt, {}}),
                       {FetchStatus::Failure, FetchFailureReason::Error, {}}};
            break;
        // The end of the throttle is fixed here, one hour after construction, so repeated fetches
        // report the same time.
        case LocalServiceBehaviour::Throttle:
            answer_ = {ServiceTask::Faulted({"fetches are throttled", std::nullopt, {}}),
                       {FetchStatus::Failure, FetchFailureReason::Throttled,
                        std::chrono::system_clock::now() + kThrottleLength}};
            break;
    }
}

void LocalRemoteConfig::SetAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

void LocalRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                   std::function<void(const ServiceTask&)> done) {
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        ++fetches_;
        lastCacheExpiration_ = cacheExpiration;
        // info() shows the fetch as pending until the answer arrives; the other fields keep the
        // values of the previous fetch.
        info_.lastFetchStatus = FetchStatus::Pending;
        answer = answer_;
    }
    queue_.Post(kFetchSeconds, [this, answer = std::move(answer), done = std::move(done)] {
        {
            // The status is stored before done runs, so a callback that calls info() sees the
            // outcome. The lock ends first because info() takes the same mutex, which is not
            // recursive.
            std::lock_guard lock(mutex_);
            info_ = answer.info;
        }
        if (done) done(answer.task);
    });
}

RemoteConfig::FetchInfo LocalRemoteConfig::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void LocalRemoteConfig::ActivateFetched() {
    std::lock_guard lock(mutex_);
    // Only the fact of the call is kept; no configuration values change.
    activated_ = true;
}

std::map<std::string, std::string> LocalRemoteConfig::defaults() const {
    std::lock_guard lock(mutex_);
    return defaults_;
}

int LocalRemoteConfig::fetches() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

std::chrono::seconds LocalRemoteConfig::lastCacheExpiration() const {
    std::lock_guard lock(mutex_);
    return lastCacheExpiration_;
}

bool LocalRemoteConfig::activated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

}  // namespace hoopfall::platform
