#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/PushMessaging.h"
#include "platform/RemoteConfig.h"

namespace hoopfall::platform {
class AttributionStart;
}

namespace hoopfall {

/// Starts the remote-configuration, push-messaging and install-attribution services when the
/// app starts, then only listens to them. Their answers may come on any thread, so the handlers
/// only write log lines and keep the dependency status; no game state is touched.
class ServiceControl : public platform::Component {
  public:
    static ServiceControl* Instance() { return instance_; }

    /// The outside services; set before the object starts.
    platform::RemoteConfig* remoteConfig = nullptr;
    platform::PushMessaging* messaging = nullptr;
    platform::AttributionStart* attribution = nullptr;
    /// The push-messaging topic the app subscribes to.
    std::string topic = "hoopfall-news";
    /// The remote values in force until fetched ones are activated.
    std::map<std::string, std::string> defaults;

    /// The last result of the messaging dependency check.
    platform::DependencyStatus dependencyStatus() const;

    /// Starts a fetch of the remote values that always asks the server.
    void FetchData();
    /// Logs how a fetch ended and activates its values when it succeeded.
    static void FetchComplete(platform::RemoteConfig& config,
                              const platform::ServiceTask& fetchTask);
    /// Logs an incoming push message.
    static void OnMessageReceived(const platform::PushMessage& message);
    /// Notes a new registration token without logging its value.
    static void OnTokenReceived(const std::string& token);
    /// Logs how an asynchronous operation ended; true only when it completed.
    static bool LogTaskCompletion(const platform::ServiceTask& task, std::string_view operation);
    /// A time as the throttle line shows it ("2026-12-23 10:15:00 UTC").
    static std::string TimeText(std::chrono::system_clock::time_point when);

    /// The start-up: fetch, dependency check (messaging starts when it answers), attribution.
    void Start() override;
    /// Unregisters the messaging handlers.
    void OnDestroy() override;

  private:
    struct Shared;
    static void StartMessaging(Shared& shared);
    void StartAttribution();

    static inline ServiceControl* instance_ = nullptr;
    std::shared_ptr<Shared> shared_;
};

}  // namespace hoopfall
