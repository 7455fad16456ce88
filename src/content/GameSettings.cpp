/*
 * Fills a GameSettings from the settings tree. The two helper lambdas look a key up and write the
 * field only when the key is there, so an absent key leaves the field as constructed. A JSON null
 * counts as present and is refused as no text, and keys not asked for here are ignored.
 */
#include "content/GameSettings.h"

#include "content/JsonReader.h"

namespace hoopfall {

using nlohmann::ordered_json;

GameSettings GameSettings::Read(const std::string& file, const ordered_json& root) {
    const JsonReader top(file);
    top.Object(root, "an object of settings");
    GameSettings s;
    auto text = [&](const char* key, std::string& out) {
        if (const ordered_json* value = JsonReader::Find(root, key))
            out = top.Key(key).Text(*value, kMaxTextBytes);
    };
    // Leaves the optional empty for an absent key, which keeps it apart from a text that is
    // present but empty.
    auto optionalText = [&](const char* key, std::optional<std::string>& out) {
        if (const ordered_json* value = JsonReader::Find(root, key))
            out = top.Key(key).Text(*value, kMaxTextBytes);
    };
    text("storePageAddress", s.storePageAddress);
    text("instagramAddress", s.instagramAddress);
    text("twitterAddress", s.twitterAddress);
    text("youtubeAddress", s.youtubeAddress);
    text("facebookAddress", s.facebookAddress);
    optionalText("adsAppId", s.adsAppId);
    optionalText("rewardedVideoAdUnit", s.rewardedVideoAdUnit);
    text("attributionDevKey", s.attributionDevKey);
    optionalText("appId", s.appId);
    optionalText("messagingTopic", s.messagingTopic);
    optionalText("attributionCallbackObject", s.attributionCallbackObject);
    if (const ordered_json* defaults = JsonReader::Find(root, "remoteConfigDefaults")) {
        const JsonReader at = top.Key("remoteConfigDefaults");
        at.Object(*defaults, "an object of texts");
        // The count is tested before copying: 256 entries pass, 257 fail.
        if (defaults->size() > kMaxDefaults)
            at.Fail("must hold at most " + std::to_string(kMaxDefaults) + " defaults");
        for (const auto& [key, value] : defaults->items())
            s.remoteConfigDefaults[key] = at.Key(key).Text(value, kMaxTextBytes);
    }
    return s;
}

}  // namespace hoopfall
