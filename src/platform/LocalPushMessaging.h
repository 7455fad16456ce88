#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalServiceBehaviour.h"
#include "platform/PushMessaging.h"

namespace hoopfall::platform {

class ServiceCallQueue;

/// The stand-in push-messaging service. It answers through the queue a moment after each call,
/// hands out a registration token with the first completed subscription and, when it has one,
/// sends a welcome message to the subscribed topic a little later.
class LocalPushMessaging : public PushMessaging {
  public:
    LocalPushMessaging(ServiceCallQueue& queue, LocalServiceBehaviour behaviour);

    static constexpr double kDependencySeconds = 0.1;
    static constexpr double kPermissionSeconds = 0.2;
    static constexpr double kSubscribeSeconds = 0.3;
    static constexpr double kTokenSeconds = 0.2;
    static constexpr double kWelcomeSeconds = 1.0;

    void SetDependencyStatus(DependencyStatus status);
    void SetSubscribeAnswer(ServiceTask answer);
    void SetPermissionAnswer(ServiceTask answer);
    /// The message sent after a completed subscription; none sends nothing.
    void SetWelcomeMessage(std::optional<PushMessage> message);
    /// Sends `message` to the registered handlers through the queue.
    void DeliverMessage(PushMessage message, double delaySeconds = 0.0);
    /// Hands `token` to the registered handlers through the queue.
    void DeliverToken(std::string token, double delaySeconds = 0.0);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    HandlerId AddMessageReceived(std::function<void(const PushMessage&)> handler) override;
    void RemoveMessageReceived(HandlerId id) override;
    HandlerId AddTokenReceived(std::function<void(const std::string&)> handler) override;
    void RemoveTokenReceived(HandlerId id) override;
    void SubscribeAsync(const std::string& topic,
                        std::function<void(const ServiceTask&)> done) override;
    void RequestPermissionAsync(std::function<void(const ServiceTask&)> done) override;

    std::optional<bool> tokenRegistrationOnInit() const;
    std::vector<std::string> subscriptions() const;
    int messageHandlers() const;
    int tokenHandlers() const;
    int permissionRequests() const;

  private:
    ServiceCallQueue& queue_;
    mutable std::mutex mutex_;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    ServiceTask subscribeAnswer_ = ServiceTask::Completed();
    ServiceTask permissionAnswer_ = ServiceTask::Completed();
    std::optional<PushMessage> welcome_;
    std::optional<bool> tokenOnInit_;
    std::vector<std::string> subscriptions_;
    std::map<HandlerId, std::function<void(const PushMessage&)>> messageHandlers_;
    std::map<HandlerId, std::function<void(const std::string&)>> tokenHandlers_;
    HandlerId nextHandler_ = 1;
    bool tokenIssued_ = false;
    int permissionRequests_ = 0;
};

}  // namespace hoopfall::platform
