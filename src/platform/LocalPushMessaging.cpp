/*
 * Answers push-messaging calls from settings held in memory. Each asynchronous call copies its
 * answer under mutex_, then posts the callback to queue_ with a fixed delay, so a setter affects
 * later calls and not those already waiting. Callbacks and handlers run with the mutex released
 * and may call back into this object. Posted deliveries hold a pointer to it, so it must outlive
 * them.
 */
#include "platform/LocalPushMessaging.h"

#include "platform/ServiceCallQueue.h"

namespace hoopfall::platform {

LocalPushMessaging::LocalPushMessaging(ServiceCallQueue& queue, LocalServiceBehaviour behaviour)
    : queue_(queue) {
    // Only Fail is told apart here; Throttle gets the same completed answers and welcome message
    // as Succeed. The early return leaves welcome_ empty, so no welcome follows even if a test
    // later sets a completed subscribe answer alone.
    if (behaviour == LocalServiceBehaviour::Fail) {
        // No network: the server refuses the subscription; the player dismisses the prompt.
        subscribeAnswer_ = ServiceTask::Faulted(
            {"",
             std::nullopt,
             {{"the messaging server cannot be reached", std::string("Unavailable"), {}},
              {"the network is unreachable", std::nullopt, {}}}});
        permissionAnswer_ = ServiceTask::Canceled();
        return;
    }
    welcome_ = PushMessage{"",
                           "https://www.hoopfall.example/news",
                           PushNotification{"Hoopfall", "New balls are waiting in the shop!"},
                           {{"screen", "shop"}, {"campaign", "welcome"}}};
}

void LocalPushMessaging::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    dependencyStatus_ = status;
}

void LocalPushMessaging::SetSubscribeAnswer(ServiceTask answer) {
    std::lock_guard lock(mutex_);
    subscribeAnswer_ = std::move(answer);
}

void LocalPushMessaging::SetPermissionAnswer(ServiceTask answer) {
    std::lock_guard lock(mutex_);
    permissionAnswer_ = std::move(answer);
}

void LocalPushMessaging::SetWelcomeMessage(std::optional<PushMessage> message) {
    std::lock_guard lock(mutex_);
    welcome_ = std::move(message);
}

void LocalPushMessaging::DeliverMessage(PushMessage message, double delaySeconds) {
    queue_.Post(delaySeconds, [this, message = std::move(message)] {
        std::map<HandlerId, std::function<void(const PushMessage&)>> handlers;
        {
            // The handlers are looked up when the delivery runs, not when it is posted: one added
            // during the delay gets the message, one removed during it does not. Looping over a
            // copy lets a handler add or remove handlers without a deadlock or a broken iterator;
            // one removed by an earlier handler is still called this time.
            std::lock_guard lock(mutex_);
            handlers = messageHandlers_;
        }
        for (auto& [id, handler] : handlers) handler(message);
    });
}

void LocalPushMessaging::DeliverToken(std::string token, double delaySeconds) {
    queue_.Post(delaySeconds, [this, token = std::move(token)] {
        std::map<HandlerId, std::function<void(const std::string&)>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = tokenHandlers_;
        }
        for (auto& [id, handler] : handlers) handler(token);
    });
}

void LocalPushMessaging::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        status = dependencyStatus_;
    }
    queue_.Post(kDependencySeconds, [status, done = std::move(done)] {
        if (done) done(status);
    });
}

void LocalPushMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    // The choice is only recorded. Until the first call tokenOnInit_ has no value, which tells
    // "never set" from "set to false".
    tokenOnInit_ = enabled;
}

PushMessaging::HandlerId LocalPushMessaging::AddMessageReceived(
    std::function<void(const PushMessage&)> handler) {
    std::lock_guard lock(mutex_);
    // Message and token handlers draw on one counter, so an id is never shared between the two
    // maps: a message handler added first gets 1, a token handler added next gets 2.
    messageHandlers_[nextHandler_] = std::move(handler);
    return nextHandler_++;
}

void LocalPushMessaging::RemoveMessageReceived(HandlerId id) {
    std::lock_guard lock(mutex_);
    // An unknown or already removed id is ignored.
    messageHandlers_.erase(id);
}

PushMessaging::HandlerId LocalPushMessaging::AddTokenReceived(
    std::function<void(const std::string&)> handler) {
    std::lock_guard lock(mutex_);
    tokenHandlers_[nextHandler_] = std::move(handler);
    return nextHandler_++;
}

void LocalPushMessaging::RemoveTokenReceived(HandlerId id) {
    std::lock_guard lock(mutex_);
    tokenHandlers_.erase(id);
}

void LocalPushMessaging::SubscribeAsync(const std::string& topic,
                                        std::function<void(const ServiceTask&)> done) {
    ServiceTask answer;
    std::optional<PushMessage> welcome;
    bool issueToken = false;
    {
        std::lock_guard lock(mutex_);
        // The topic is kept even when the answer is a failure, and repeats are kept too, so the
        // list shows attempts and not successes.
        subscriptions_.push_back(topic);
        answer = subscribeAnswer_;
        // A failed attempt leaves tokenIssued_ alone, so the token still comes with the first
        // subscription that completes. The flag is tested and set under one lock, so two threads
        // cannot both issue it.
        if (answer.status == TaskStatus::Completed) {
            issueToken = !tokenIssued_;
            tokenIssued_ = true;
            welcome = welcome_;
        }
    }
    // Counted from the call, the answer is due at 0.3 seconds, the token at 0.3 + 0.2 = 0.5 and
    // the welcome at 1.0.
    queue_.Post(kSubscribeSeconds, [answer, done = std::move(done)] {
        if (done) done(answer);
    });
    // With registration at start-up turned off, the first subscription makes the token.
    if (issueToken)
        DeliverToken("local-registration-token-0001", kSubscribeSeconds + kTokenSeconds);
    if (welcome) {
        // Changes this call's copy and not welcome_, so each subscription names its own topic:
        // "news" gives "/topics/news".
        welcome->from = "/topics/" + topic;
        DeliverMessage(std::move(*welcome), kWelcomeSeconds);
    }
}

void LocalPushMessaging::RequestPermissionAsync(std::function<void(const ServiceTask&)> done) {
    ServiceTask answer;
    {
        std::lock_guard lock(mutex_);
        ++permissionRequests_;
        answer = permissionAnswer_;
    }
    queue_.Post(kPermissionSeconds, [answer, done = std::move(done)] {
        if (done) done(answer);
    });
}

std::optional<bool> LocalPushMessaging::tokenRegistrationOnInit() const {
    std::lock_guard lock(mutex_);
    return tokenOnInit_;
}

std::vector<std::string> LocalPushMessaging::subscriptions() const {
    std::lock_guard lock(mutex_);
    return subscriptions_;
}

int LocalPushMessaging::messageHandlers() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(messageHandlers_.size());
}

int LocalPushMessaging::tokenHandlers() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(tokenHandlers_.size());
}

int LocalPushMessaging::permissionRequests() const {
    std::lock_guard lock(mutex_);
    return permissionRequests_;
}

}  // namespace hoopfall::platform
