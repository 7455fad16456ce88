#pragma once

#include <functional>
#include <map>
#include <string>

namespace hoopfall::platform {

/// The mobile ads SDK as the game sees it: one shared rewarded-video object that loads, shows
/// and reports back through handlers. Handlers may be called on any thread.
class AdsSdk {
  public:
    struct RewardedVideoHandlers {
        std::function<void()> closed;
        std::function<void()> failedToLoad;
        std::function<void()> leavingApplication;
        std::function<void()> loaded;
        std::function<void()> opening;
        std::function<void()> started;
        std::function<void()> rewarded;
    };

    virtual ~AdsSdk() = default;
    /// Consent for personalised ads, given to one mediation network in that network's own form.
    virtual void GrantConsent(const std::string& network,
                              const std::map<std::string, std::string>& form) = 0;
    /// Pause the app while it is in the background (an option of one mobile platform).
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    /// Registers the game's handlers on the shared rewarded-video object (replacing earlier ones).
    virtual void SetRewardedVideoHandlers(RewardedVideoHandlers handlers) = 0;
    /// Starts loading a rewarded video for the ad unit; the outcome comes through the handlers.
    virtual void LoadRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

/// The install-attribution SDK: analytics events with string parameters.
class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void TrackEvent(const std::string& name,
                            const std::map<std::string, std::string>& values) = 0;
};

/// The social SDK, started with the app.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    /// `onInitialized` when ready; `onHideGame(shown)` when the SDK hides or shows the game.
    virtual void Initialize(std::function<void()> onInitialized,
                            std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace hoopfall::platform
