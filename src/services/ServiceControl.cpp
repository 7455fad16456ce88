/*
 * Launches a remote-value fetch, a push-messaging dependency check and install attribution,
 * skipping any service whose pointer is null. Messaging handlers are registered only after the
 * check answers Available. That answer and OnDestroy may come in either order, so both work on a
 * Shared block under its mutex, and whichever is second sees what the first did. The other
 * callbacks use no instance state, so they need nothing from the component.
 */
#include "services/ServiceControl.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>

#include "platform/AttributionStart.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/GlobalVariable.h"

namespace hoopfall {

using platform::Log;
using platform::PushMessaging;
using platform::RemoteConfig;
using platform::ServiceTask;
using platform::TaskStatus;

/// What the services' continuations share with the object; it outlives the object, so a late
/// answer after the object is gone finds `alive` false instead of a dangling pointer.
struct ServiceControl::Shared {
    // Held through the whole dependency callback and through teardown, so OnDestroy cannot slip in
    // between the `alive` test and the registration of the handlers.
    std::mutex mutex;
    bool alive = true;
    // Copied from the component in Start, so the callback never reads the component's own fields.
    PushMessaging* messaging = nullptr;
    std::string topic;
    // Both IDs stay empty until StartMessaging runs; OnDestroy removes only a handler whose ID is
    // set.
    std::optional<PushMessaging::HandlerId> messageHandler;
    std::optional<PushMessaging::HandlerId> tokenHandler;
    // Atomic because dependencyStatus() reads it without the mutex while the callback may be
    // writing it on another thread.
    std::atomic<platform::DependencyStatus> dependencyStatus{
        platform::DependencyStatus::UnavailableOther};
};

// Before Start has made the block, the answer is the same UnavailableOther that a new block begins
// with.
platform::DependencyStatus ServiceControl::dependencyStatus() const {
    return shared_ ? shared_->dependencyStatus.load()
                   : platform::DependencyStatus::UnavailableOther;
}

void ServiceControl::Start() {
    // A duplicate leaves before `shared_` is made, so it starts no service, and its OnDestroy
    // changes neither `instance_` nor any handler.
    if (instance_ && instance_ != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    // The block is filled in before the dependency check starts, since the check's callback keeps
    // its own reference and may read it from another thread.
    shared_ = std::make_shared<Shared>();
    shared_->messaging = messaging;
    shared_->topic = topic;

    FetchData();
    if (messaging) {
        messaging->CheckAndFixDependenciesAsync(
            [shared = shared_](platform::DependencyStatus status) {
                std::lock_guard lock(shared->mutex);
                // The component may already be gone; going on would add handlers that OnDestroy
                // can no longer remove.
                if (!shared->alive) return;
                shared->dependencyStatus = status;
                if (status == platform::DependencyStatus::Available) {
                    StartMessaging(*shared);
                } else {
                    Log::Error("Could not resolve all messaging dependencies: " +
                               std::string(platform::DependencyStatusName(status)));
                }
            });
    }
    StartAttribution();
}

void ServiceControl::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->alive = false;
    if (!shared_->messaging) return;
    if (shared_->messageHandler)
        shared_->messaging->RemoveMessageReceived(*shared_->messageHandler);
    if (shared_->tokenHandler) shared_->messaging->RemoveTokenReceived(*shared_->tokenHandler);
    shared_->messageHandler.reset();
    shared_->tokenHandler.reset();
}

void ServiceControl::FetchData() {
    if (!remoteConfig) return;
    remoteConfig->SetDefaults(defaults);
    Log::Info("Fetching data...");
    // A local copy lets the lambda capture the pointer itself; using the member there would
    // capture `this`, which may be gone when the fetch ends.
    RemoteConfig* config = remoteConfig;
    // The service outlives the scene, so the continuation may hold on to it.
    config->FetchAsync(std::chrono::seconds(0),
                       [config](const ServiceTask& task) { FetchComplete(*config, task); });
}

// The task's status only picks a log line. Whether values are activated depends on the last fetch
// status that `config` itself reports.
void ServiceControl::FetchComplete(RemoteConfig& config, const ServiceTask& fetchTask) {
    if (fetchTask.status == TaskStatus::Canceled)
        Log::Info("Fetch canceled.");
    else if (fetchTask.status == TaskStatus::Faulted)
        Log::Info("Fetch encountered an error.");
    else if (fetchTask.status == TaskStatus::Completed)
        Log::Info("Fetch completed successfully!");

    const RemoteConfig::FetchInfo info = config.info();
    switch (info.lastFetchStatus) {
        case RemoteConfig::FetchStatus::Success:
            config.ActivateFetched();
            break;
        case RemoteConfig::FetchStatus::Failure:
            // A failure for any other reason adds no line here.
            if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + TimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == RemoteConfig::FetchFailureReason::Error)
                Log::Info("Fetch failed for unknown reason");
            break;
        case RemoteConfig::FetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        default:
            Log::Info("default roi");
            break;
    }
}

// Runs inside the dependency callback with the mutex held, so both handler IDs are stored before
// OnDestroy can look for them. `messaging` is not null here, because Start asks for the check only
// when it is set.
void ServiceControl::StartMessaging(Shared& shared) {
    PushMessaging& m = *shared.messaging;
    m.SetTokenRegistrationOnInitEnabled(false);
    // Both handlers are in place before the subscription is requested, so a message or token that
    // follows from it finds a listener.
    shared.messageHandler = m.AddMessageReceived(&ServiceControl::OnMessageReceived);
    shared.tokenHandler = m.AddTokenReceived(&ServiceControl::OnTokenReceived);
    m.SubscribeAsync(shared.topic,
                     [](const ServiceTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
    Log::Info("Messaging initialized.");
    m.RequestPermissionAsync(
        [](const ServiceTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

void ServiceControl::OnMessageReceived(const platform::PushMessage& message) {
    Log::Info("Received a new message");
    if (message.notification) {
        Log::Info("title: " + message.notification->title);
        Log::Info("body: " + message.notification->body);
    }
    if (!message.from.empty()) Log::Info("from: " + message.from);
    if (!message.link.empty()) Log::Info("link: " + message.link);
    if (!message.data.empty()) {
        Log::Info("data:");
        for (const auto& [key, value] : message.data) Log::Info("  " + key + ": " + value);
    }
}

void ServiceControl::OnTokenReceived(const std::string&) {
    Log::Info("Received a registration token.");
}

bool ServiceControl::LogTaskCompletion(const ServiceTask& task, std::string_view operation) {
    const std::string name(operation);
    switch (task.status) {
        case TaskStatus::Canceled:
            Log::Info(name + " canceled.");
            return false;
        case TaskStatus::Faulted:
            Log::Info(name + " encounted an error.");
            if (task.error) {
                for (const platform::ServiceError& e : task.error->Flatten()) {
                    // With the code "Foo" and the message "bar" the line reads "Error.Foo: bar";
                    // without a code it is just "bar".
                    const std::string prefix =
                        e.messagingErrorCode ? "Error." + *e.messagingErrorCode + ": " : "";
                    Log::Info(prefix + e.message);
                }
            }
            return false;
        case TaskStatus::Completed:
            Log::Info(name + " completed");
            return true;
        // Any other status, such as a task still running, counts as not completed and logs
        // nothing.
        default:
            return false;
    }
}

void ServiceControl::StartAttribution() {
    if (!attribution) return;
    // An exception from one of these calls skips the calls after it and ends here, so a failing
    // SDK does not break Start.
    try {
        attribution->SetDeveloperKey(GlobalVariable::attributionDevKey);
        attribution->SetAppId(GlobalVariable::appId);
        attribution->Init(GlobalVariable::attributionDevKey,
                          GlobalVariable::attributionCallbackObject);
    } catch (const std::exception&) {
        // The SDK's own text may carry the key, so only the fixed line is written.
        Log::Info("loi lam cay va gio");
    }
}

std::string ServiceControl::TimeText(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Cuts the time to whole seconds, then to the start of its UTC day; the difference is the time
    // of day. For 10:15:00.9 that leaves 36,900 seconds, printed as 10:15:00. Flooring keeps the
    // difference from 0 to 86,399 even before 1970, where truncation could make it negative.
    const auto seconds = floor<std::chrono::seconds>(when);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    // A four-digit year gives 23 characters and the terminator; snprintf would cut a longer text
    // to fit.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d UTC",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

}  // namespace hoopfall
