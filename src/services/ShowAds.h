#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Component.h"
#include "services/RewardCallbacks.h"

namespace hoopfall::platform {
class AdsSdk;
class AttributionSdk;
class SocialSdk;
}  // namespace hoopfall::platform

namespace hoopfall {

/// The rewarded-video service: keeps one video loaded, shows it on request and runs the
/// requester's callbacks on the main thread when the player has earned the reward.
class ShowAds : public platform::Component {
  public:
    static ShowAds* Instance() { return instance_; }

    /// The outside SDKs; set before the object wakes.
    platform::AdsSdk* ads = nullptr;
    platform::AttributionSdk* attribution = nullptr;
    platform::SocialSdk* social = nullptr;

    /// True once the game's handlers are registered on the SDK's rewarded-video object.
    bool rewardBasedEventHandlersSet = false;
    /// The callback list of the most recent request; replaced by every request, never cleared.
    std::shared_ptr<RewardCallbacks> onSuccessEvent;

    /// Requests a rewarded video for `e`; with nothing loaded the request is dropped silently.
    void ShowAd(std::shared_ptr<RewardCallbacks> e);
    /// Puts work from an SDK thread onto the main thread's queue.
    void EnqueueOnMainThread(std::function<void()> action);
    int pendingMainThreadActions() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void GrantConsent();
    void RequestRewardBasedVideo();

    static inline ShowAds* instance_ = nullptr;
    mutable std::mutex queueMutex_;
    std::deque<std::function<void()>> ExecuteOnMainThread;
    /// How many actions the queue holds, readable without its lock.
    std::atomic<size_t> queued_{0};
    bool duplicate_ = false;
};

}  // namespace hoopfall
