/*
 * Carries a reward from the ads SDK back to the feature that asked for the video. Awake claims the
 * single instance and starts the social SDK; Start then grants consent, initializes the ads SDK
 * and loads the first video. ShowAd stores the requester's callbacks before showing the video, the
 * rewarded handler queues a call to them, and Update runs that queue.
 */
#include "services/ShowAds.h"

#include <array>
#include <exception>
#include <string_view>

#include "platform/AdsSdk.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/GlobalVariable.h"

namespace hoopfall {

using platform::Log;

void ShowAds::Awake() {
    if (instance_ && instance_ != this) {
        // Makes Start do nothing if it is still called on this object, so the ads SDK is not
        // initialized twice.
        duplicate_ = true;
        gameObject().scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    if (!social) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
    } else {
        social->Initialize(
            [] {},
            [](bool shown) {
                Log::Info(std::string("Social SDK ") + (shown ? "shows" : "hides") + " the game");
            });
    }
}

void ShowAds::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ShowAds::Start() {
    if (duplicate_ || !ads) return;
    // Consent is passed on before Initialize, so it is already set when the SDK starts.
    GrantConsent();
    ads->SetAppPauseOnBackground(true);
    ads->Initialize(GlobalVariable::adsAppId);
    RequestRewardBasedVideo();
}

void ShowAds::GrantConsent() {
    ads->GrantConsent("AppLovin", {{"hasUserConsent", "true"}, {"initialize", "true"}});
    ads->GrantConsent("Vungle",
                      {{"consentStatus", "accepted"}, {"consentMessageVersion", "1.0.0"}});
    ads->GrantConsent("Chartboost", {{"consent", "true"}});
    ads->GrantConsent("UnityAds", {{"gdpr.consent", "true"}});
    ads->GrantConsent("IronSource", {{"gdpr_consent_available", "true"}, {"gdpr", "1"}});
    ads->GrantConsent("AdColony", {{"gdprRequired", "true"}, {"gdprConsentString", "1"}});
}

void ShowAds::RequestRewardBasedVideo() {
    // Handlers are registered on the first call only; later calls, from the closed handler or
    // ShowAd, just load another video.
    if (!rewardBasedEventHandlersSet) {
        rewardBasedEventHandlersSet = true;
        platform::AdsSdk::RewardedVideoHandlers h;
        h.closed = [this] {
            RequestRewardBasedVideo();
            Log::Info("HandleAdCloseVideoRewarded");
        };
        // A failed load is not retried here; the next ShowAd finds nothing loaded and asks again.
        h.failedToLoad = [] {};
        h.leavingApplication = [] { Log::Info("HandleAdLeavingApplicationVideoRewarded"); };
        h.loaded = [] { Log::Info("HandleAdLoadedVideoRewarded"); };
        h.opening = [] { Log::Info("HandleAdOpeningVideoRewarded"); };
        h.started = [] { Log::Info("HandleAdStartedVideoRewarded"); };
        h.rewarded = [this] {
            Log::Info("HandleRewardBasedVideoRewarded");
            // The SDK may call from its own thread, so the callbacks wait in the queue for Update.
            EnqueueOnMainThread([this] {
                if (onSuccessEvent) onSuccessEvent->Invoke();
            });
        };
        ads->SetRewardedVideoHandlers(std::move(h));
    }
    ads->LoadRewardedVideo(GlobalVariable::rewardedvideo);
}

void ShowAds::ShowAd(std::shared_ptr<RewardCallbacks> e) {
    onSuccessEvent = std::move(e);
    if (!ads) return;
    if (!ads->IsRewardedVideoLoaded()) {
        RequestRewardBasedVideo();
        return;
    }
    ads->ShowRewardedVideo();
    if (!attribution) return;
    static constexpr std::array<std::string_view, 8> kEvents = {
        "ad_watched_monetized_admob",      "ad_watched_monetized_vungle",
        "ad_watched_monetized_unityads",   "ad_watched_monetized_fan",
        "ad_watched_monetized_applovin",   "ad_watched_monetized_inmobi",
        "ad_watched_monetized_ironsource", "ad_watched_monetized_adcolony"};
    const std::map<std::string, std::string> values = {
        {"af_content_id", "1"},
        {"af_content_type", "category_rewardedvideo"},
        {"af_currency", "USD"},
        {"af_quantity", "1"}};
    try {
        for (std::string_view name : kEvents) attribution->TrackEvent(std::string(name), values);
    } catch (const std::exception&) {
        // Analytics must never cost the player a reward; the rest of the batch is dropped.
    }
}

void ShowAds::EnqueueOnMainThread(std::function<void()> action) {
    std::lock_guard lock(queueMutex_);
    ExecuteOnMainThread.push_back(std::move(action));
    // Changed under the same lock as the deque, so count and size agree whenever the lock is free.
    queued_.fetch_add(1, std::memory_order_release);
}

int ShowAds::pendingMainThreadActions() const {
    std::lock_guard lock(queueMutex_);
    return static_cast<int>(ExecuteOnMainThread.size());
}

// An action queued just after the zero test waits for the next frame.
void ShowAds::Update() {
    // Nearly every frame has nothing queued: that is known without taking the lock.
    if (queued_.load(std::memory_order_acquire) == 0) return;
    // Runs until the queue is empty, which includes actions added by the ones being run.
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(queueMutex_);
            if (ExecuteOnMainThread.empty()) return;
            action = std::move(ExecuteOnMainThread.front());
            ExecuteOnMainThread.pop_front();
            queued_.fetch_sub(1, std::memory_order_release);
        }
        // Called with the lock released, so an action may itself call EnqueueOnMainThread; holding
        // the non-recursive mutex here would deadlock.
        action();
    }
}

}  // namespace hoopfall
