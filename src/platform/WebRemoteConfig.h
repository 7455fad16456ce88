#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "platform/RemoteConfig.h"
#include "platform/RemoteConfigResponse.h"

namespace hoopfall::platform {

/// The browser build's remote configuration: a fetch asks the page's own server for a JSON object
/// of values (`remote-config.json` beside the page). Answers come back on the main thread, from
/// the browser's event loop, as a real service answers later. While the server throttles, fetches
/// are answered at once as throttled without asking it.
class WebRemoteConfig : public RemoteConfig {
  public:
    explicit WebRemoteConfig(std::string url);
    ~WebRemoteConfig() override;
    WebRemoteConfig(const WebRemoteConfig&) = delete;
    WebRemoteConfig& operator=(const WebRemoteConfig&) = delete;

    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void FetchAsync(std::chrono::seconds cacheExpiration,
                    std::function<void(const ServiceTask&)> done) override;
    FetchInfo info() const override { return info_; }
    void ActivateFetched() override;

    /// The value in force under `key`: the activated one, else the default; absent when neither.
    std::optional<std::string> GetValue(const std::string& key) const;
    /// The live instance, for the page's queries; null when none.
    static WebRemoteConfig* Current() { return current_; }

    /// Takes a fetch's outcome: keeps its status and values, then tells the caller.
    void Finish(const RemoteConfigResponse& response,
                const std::function<void(const ServiceTask&)>& done);

  private:
    static inline WebRemoteConfig* current_ = nullptr;

    std::string url_;
    FetchInfo info_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
};

}  // namespace hoopfall::platform
