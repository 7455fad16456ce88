#pragma once

#include <string>

namespace hoopfall {

/// Settings of the build that the outside services need, read from the settings file at start.
struct GlobalVariable {
    /// The rewarded-video ad unit identifier.
    static inline std::string rewardedvideo = "hoopfall-rewarded-video";
    /// The ads application identifier.
    static inline std::string adsAppId = "hoopfall-ads-app";
    /// The attribution SDK's developer key (a secret: never logged) and the app identifier.
    static inline std::string attributionDevKey;
    static inline std::string appId = "hoopfall";
    /// The name of the scene object that receives the attribution SDK's callbacks.
    static inline std::string attributionCallbackObject = "AttributionCallbacks";
    /// The push-messaging topic the app subscribes to.
    static inline std::string messagingTopic = "hoopfall-news";
};

}  // namespace hoopfall
