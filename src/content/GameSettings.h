#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace hoopfall {

/// The build settings file (`settings.json`) read and checked: the store and social pages, the
/// outside services' identifiers and the remote configuration defaults. A key that is absent
/// keeps the game's own default.
struct GameSettings {
    /// Longest address or identifier.
    static constexpr size_t kMaxTextBytes = 2048;
    /// Most remote configuration defaults.
    static constexpr size_t kMaxDefaults = 256;

    std::string storePageAddress;
    std::string instagramAddress;
    std::string twitterAddress;
    std::string youtubeAddress;
    std::string facebookAddress;
    std::optional<std::string> adsAppId;
    std::optional<std::string> rewardedVideoAdUnit;
    std::string attributionDevKey;
    std::optional<std::string> appId;
    std::optional<std::string> messagingTopic;
    std::optional<std::string> attributionCallbackObject;
    std::map<std::string, std::string> remoteConfigDefaults;

    /// Reads `root`, the whole of `file`. Throws ContentError naming the file, the path and what
    /// is wrong.
    static GameSettings Read(const std::string& file, const nlohmann::ordered_json& root);
};

}  // namespace hoopfall
