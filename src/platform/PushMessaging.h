#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ServiceTask.h"

namespace hoopfall::platform {

/// Whether the libraries the messaging and remote-configuration services need are usable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The status as text ("UnavailableMissing").
std::string_view DependencyStatusName(DependencyStatus status);

/// The visible part of a push message.
struct PushNotification {
    std::string title;
    std::string body;
};

/// One incoming push message.
struct PushMessage {
    /// The sender (a topic or a server id); may be empty.
    std::string from;
    /// An address the message points to; may be empty.
    std::string link;
    std::optional<PushNotification> notification;
    /// Key-value payload, in the order the sender wrote it.
    std::vector<std::pair<std::string, std::string>> data;
};

/// The push-messaging service. Handlers and completions may run on any thread.
class PushMessaging {
  public:
    using HandlerId = int;

    virtual ~PushMessaging() = default;
    /// Checks (and where possible fixes) the service's dependencies, then reports the status.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    /// Whether a registration token is made as soon as the service starts.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual HandlerId AddMessageReceived(std::function<void(const PushMessage&)> handler) = 0;
    virtual void RemoveMessageReceived(HandlerId id) = 0;
    /// The handler gets each new registration token.
    virtual HandlerId AddTokenReceived(std::function<void(const std::string&)> handler) = 0;
    virtual void RemoveTokenReceived(HandlerId id) = 0;
    virtual void SubscribeAsync(const std::string& topic,
                                std::function<void(const ServiceTask&)> done) = 0;
    /// Asks the player for the permission to show notifications.
    virtual void RequestPermissionAsync(std::function<void(const ServiceTask&)> done) = 0;
};

}  // namespace hoopfall::platform
