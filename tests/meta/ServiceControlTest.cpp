/*
 * Runs ServiceControl against local versions of remote config, push messaging and attribution, and
 * judges it mainly by the exact log lines it writes. A fixture builds the services with one chosen
 * behaviour, hangs the component on a scene object and steps frames, during which the call queue
 * delivers the answers. Services must be built and adjusted before the first frame, because the
 * start-up requests go out there. The log, the global key and id and the component's instance are
 * shared statics, so tests clear or set them again. Some cases skip the scene and call the static
 * logging functions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalAttributionStart.h"
#include "platform/LocalPushMessaging.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/Log.h"
#include "platform/ServiceCallQueue.h"
#include "services/GlobalVariable.h"
#include "services/ServiceControl.h"

namespace hoopfall {
namespace {

using platform::DependencyStatus;
using platform::LocalServiceBehaviour;
using platform::Log;
using platform::RemoteConfig;
using platform::ServiceError;
using platform::ServiceTask;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

/// An engine with the stand-in services and one ServiceControl over them.
class ServiceStartup : public ::testing::Test {
  protected:
    // Must run before Add, which copies the raw pointers out of these owners. The queue joins the
    // engine as a system, so answers arrive only while frames run.
    void Build(LocalServiceBehaviour behaviour) {
        remote = std::make_unique<platform::LocalRemoteConfig>(queue, behaviour);
        messaging = std::make_unique<platform::LocalPushMessaging>(queue, behaviour);
        attribution = std::make_unique<platform::LocalAttributionStart>(behaviour);
        engine.AddSystem(queue);
    }
    // No frame runs between AddComponent and the last assignment, so the start-up work in the
    // first frame finds all the fields filled.
    ServiceControl& Add(const char* name = "ServiceControl") {
        platform::GameObject& object = engine.scene().CreateObject(name);
        auto& control = object.AddComponent<ServiceControl>();
        control.remoteConfig = remote.get();
        control.messaging = messaging.get();
        control.attribution = attribution.get();
        control.topic = "hoopfall-news";
        control.defaults = {{"config_version", "1"}};
        return control;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames even if the product lands
        // just below 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.RunFrame(1.0f / 60.0f);
    }
    void SetUp() override {
        // The log is static and outlives a test. Lines left from an earlier one would break the
        // exact list comparisons.
        Log::SetEcho(false);
        Log::Clear();
        GlobalVariable::attributionDevKey = "k3U5beazbhOpHtKe140643";
        GlobalVariable::appId = "com.hoopfall.game";
    }
    // Echo is a global switch too, so it is put back for the tests that follow.
    void TearDown() override { Log::SetEcho(true); }

    // The services outlive the scene, as in the game.
    platform::ServiceCallQueue queue;
    std::unique_ptr<platform::LocalRemoteConfig> remote;
    std::unique_ptr<platform::LocalPushMessaging> messaging;
    std::unique_ptr<platform::LocalAttributionStart> attribution;
    // Members are destroyed in reverse order. Declared last, the engine and its scene go first,
    // while the pointers held by the components are still valid. Moving it above the services
    // would break that.
    platform::Engine engine;
};

TEST_F(ServiceStartup, ASuccessfulStartLogsEveryStepAndNeverTheKey) {
    Build(LocalServiceBehaviour::Succeed);
    ServiceControl& control = Add();
    Run(3.0);
    EXPECT_EQ(control.dependencyStatus(), DependencyStatus::Available);
    // ElementsAre fixes both order and number of lines, so an extra line fails as well. The order
    // shows independent chains interleaving: the fetch starts first but completes only after
    // messaging is initialized and permission is granted.
    EXPECT_THAT(
        Log::Lines(),
        ElementsAre("Fetching data...", "Messaging initialized.",
                    "RequestPermissionAsync completed", "Fetch completed successfully!",
                    "SubscribeAsync completed", "Received a registration token.",
                    "Received a new message", "title: Hoopfall",
                    "body: New balls are waiting in the shop!", "from: /topics/hoopfall-news",
                    "link: https://www.hoopfall.example/news", "data:", "  screen: shop",
                    "  campaign: welcome"));
    // Searches inside each line, so a key or token embedded in a longer text is found too.
    for (const std::string& line : Log::Lines()) {
        EXPECT_THAT(line, Not(HasSubstr(GlobalVariable::attributionDevKey)));
        EXPECT_THAT(line, Not(HasSubstr("local-registration-token")));
    }
    EXPECT_TRUE(remote->activated());
    // A cache life of zero means that values fetched earlier are not reused.
    EXPECT_EQ(remote->lastCacheExpiration().count(), 0);
    EXPECT_EQ(remote->defaults().at("config_version"), "1");
    EXPECT_EQ(messaging->tokenRegistrationOnInit(), false);
    EXPECT_THAT(messaging->subscriptions(), ElementsAre("hoopfall-news"));
    EXPECT_TRUE(attribution->initialized());
    EXPECT_TRUE(attribution->initKeyMatches());
    EXPECT_EQ(attribution->appId(), "com.hoopfall.game");
    EXPECT_EQ(attribution->callbackObjectName(), GlobalVariable::attributionCallbackObject);
}

TEST_F(ServiceStartup, FetchAndAttributionDoNotWaitForTheDependencyCheck) {
    Build(LocalServiceBehaviour::Succeed);
    Add();
    // One frame is enough to send the fetch and start attribution, but not for the dependency
    // answer to come back, so nothing of messaging may show yet.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_THAT(Log::Lines(), ElementsAre("Fetching data..."));
    EXPECT_EQ(remote->fetches(), 1);
    EXPECT_TRUE(attribution->initialized());
    EXPECT_TRUE(messaging->subscriptions().empty());
}

TEST_F(ServiceStartup, AFailingServerLogsTheErrorsOfEachOperation) {
    Build(LocalServiceBehaviour::Fail);
    ServiceControl& control = Add();
    Run(3.0);
    // The dependency check itself still succeeds under this behaviour. That is why messaging goes
    // on and each later operation gets to report its own error.
    EXPECT_EQ(control.dependencyStatus(), DependencyStatus::Available);
    EXPECT_THAT(Log::Lines(),
                ElementsAre("Fetching data...", "loi lam cay va gio", "Messaging initialized.",
                            "RequestPermissionAsync canceled.", "Fetch encountered an error.",
                            "Fetch failed for unknown reason", "SubscribeAsync encounted an error.",
                            "Error.Unavailable: the messaging server cannot be reached",
                            "the network is unreachable"));
    // Values must not be activated after a failed fetch.
    EXPECT_FALSE(remote->activated());
    EXPECT_FALSE(attribution->initialized());
}

TEST_F(ServiceStartup, AThrottledFetchLogsTheEndOfTheThrottle) {
    Build(LocalServiceBehaviour::Throttle);
    const auto end = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} +
                     std::chrono::hours(10) + std::chrono::minutes(15) + std::chrono::seconds(7);
    // Replaces the answer that the behaviour would give, and has to be set before the component
    // sends its fetch. The task carries the error, and the second part carries the status, the
    // reason and the end of the throttle.
    remote->SetAnswer(
        {ServiceTask::Faulted({"throttled", std::nullopt, {}}),
         {RemoteConfig::FetchStatus::Failure, RemoteConfig::FetchFailureReason::Throttled, end}});
    Add();
    Run(1.0);
    const auto lines = Log::Lines();
    // Messaging writes its own lines in between, so only the presence of these two is required.
    EXPECT_THAT(lines, IsSupersetOf({"Fetch encountered an error.",
                                     "Fetch throttled until 2026-12-23 10:15:07 UTC"}));
    EXPECT_FALSE(remote->activated());
}

TEST_F(ServiceStartup, UnavailableDependenciesKeepMessagingOff) {
    Build(LocalServiceBehaviour::Succeed);
    // Set before Add, so that the check made at start-up already sees it.
    messaging->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    ServiceControl& control = Add();
    Run(2.0);
    EXPECT_EQ(control.dependencyStatus(), DependencyStatus::UnavailableMissing);
    EXPECT_THAT(
        Log::Lines(),
        IsSupersetOf({"error: Could not resolve all messaging dependencies: UnavailableMissing"}));
    const auto lines = Log::Lines();
    // A superset match would not notice an unwanted line, so its absence is counted separately.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Messaging initialized."), 0);
    EXPECT_TRUE(messaging->subscriptions().empty());
    EXPECT_EQ(messaging->messageHandlers(), 0);
    // Attribution does not depend on the messaging check and must start all the same.
    EXPECT_TRUE(attribution->initialized());
}

TEST_F(ServiceStartup, EveryRefusedAttributionCallIsCaughtWithOneLine) {
    using Refuse = platform::LocalAttributionStart::Refuse;
    // Whichever of the three calls is refused, the start ends with the same single line and
    // attribution stays uninitialized.
    for (Refuse refuse : {Refuse::DeveloperKey, Refuse::AppId, Refuse::Init}) {
        Log::Clear();
        platform::LocalAttributionStart start(LocalServiceBehaviour::Succeed);
        start.SetRefuse(refuse);
        platform::GameObject& object = engine.scene().CreateObject("Attribution");
        auto& control = object.AddComponent<ServiceControl>();
        // Only attribution is connected. The other services stay unset, and the single expected
        // line shows that the component then skips them.
        control.attribution = &start;
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_THAT(Log::Lines(), ElementsAre("loi lam cay va gio"));
        EXPECT_FALSE(start.initialized());
        // Needed in each pass: the component points at the local start object, which ends with the
        // loop body, and a surviving instance would make the next copy remove itself.
        engine.scene().DestroyImmediate(object);
    }
}

TEST_F(ServiceStartup, RemoteFetchStatusesLogTheirOwnLines) {
    Build(LocalServiceBehaviour::Succeed);
    // Task and status are set independently because each contributes its own line: the task
    // outcome comes first, then the fetch status.
    struct Case {
        ServiceTask task;
        RemoteConfig::FetchStatus status;
        RemoteConfig::FetchFailureReason reason;
        std::vector<std::string> lines;
    };
    // Failure with the reason Invalid adds no status line, and a task without an outcome adds no
    // task line, so the last two cases show one half each.
    const std::vector<Case> cases = {
        {ServiceTask::Canceled(),
         RemoteConfig::FetchStatus::Pending,
         {},
         {"Fetch canceled.", "Latest Fetch call still pending."}},
        {ServiceTask::Completed(),
         RemoteConfig::FetchStatus::Unknown,
         {},
         {"Fetch completed successfully!", "default roi"}},
        {ServiceTask::Faulted({"x", std::nullopt, {}}),
         RemoteConfig::FetchStatus::Failure,
         RemoteConfig::FetchFailureReason::Invalid,
         {"Fetch encountered an error."}},
        {ServiceTask{},
         RemoteConfig::FetchStatus::Failure,
         RemoteConfig::FetchFailureReason::Error,
         {"Fetch failed for unknown reason"}},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // The answer has to be in place before the fetch is made. The callback then passes the
        // result straight to FetchComplete, without any component.
        remote->SetAnswer({c.task, {c.status, c.reason, {}}});
        remote->FetchAsync(std::chrono::seconds(0), [this](const ServiceTask& t) {
            ServiceControl::FetchComplete(*remote, t);
        });
        Run(1.0);
        EXPECT_EQ(Log::Lines(), c.lines);
        // Holds for the completed task too: with the status Unknown, a finished fetch is not
        // enough to activate the values.
        EXPECT_FALSE(remote->activated());
    }
}

TEST(ServiceTaskLog, OutcomesAndNestedErrors) {
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_TRUE(ServiceControl::LogTaskCompletion(ServiceTask::Completed(), "SubscribeAsync"));
    EXPECT_FALSE(ServiceControl::LogTaskCompletion(ServiceTask::Canceled(), "SubscribeAsync"));
    // A task without an outcome returns false and logs nothing, which is why the list below goes
    // from the canceled line straight to the first error.
    EXPECT_FALSE(ServiceControl::LogTaskCompletion(ServiceTask{}, "SubscribeAsync"));
    // Errors form a tree. The ones that contain others print nothing themselves; their leaves are
    // logged depth first, so "bad topic" and "io" come before "timeout". A leaf with a code name
    // gets the prefix "Error.", the name and a colon, and one without prints its message alone.
    const ServiceError nested{
        "",
        std::nullopt,
        {{"",
          std::nullopt,
          {{"bad topic", std::string("InvalidTopicName"), {}}, {"io", std::nullopt, {}}}},
         {"timeout", std::string("Timeout"), {}}}};
    EXPECT_FALSE(ServiceControl::LogTaskCompletion(ServiceTask::Faulted(nested), "SubscribeAsync"));
    // An error with no inner ones counts as a leaf and prints its own message.
    EXPECT_FALSE(ServiceControl::LogTaskCompletion(
        ServiceTask::Faulted({"alone", std::nullopt, {}}), "RequestPermissionAsync"));
    EXPECT_THAT(Log::Lines(),
                ElementsAre("SubscribeAsync completed", "SubscribeAsync canceled.",
                            "SubscribeAsync encounted an error.",
                            "Error.InvalidTopicName: bad topic", "io", "Error.Timeout: timeout",
                            "RequestPermissionAsync encounted an error.", "alone"));
    Log::SetEcho(true);
}

TEST(ServiceMessageLog, OnlyThePartsAMessageCarriesAreLogged) {
    Log::SetEcho(false);
    struct Case {
        platform::PushMessage message;
        std::vector<std::string> lines;
    };
    // The fields are sender, link, notification and data, in that order. The log order differs:
    // the last case prints title and body first, then a "data:" heading with one indented line per
    // entry.
    const std::vector<Case> cases = {
        {{}, {"Received a new message"}},
        {{"sender-1", "", std::nullopt, {}}, {"Received a new message", "from: sender-1"}},
        {{"", "https://x.example", std::nullopt, {}},
         {"Received a new message", "link: https://x.example"}},
        {{"", "", platform::PushNotification{"T", "B"}, {{"a", "1"}}},
         {"Received a new message", "title: T", "body: B", "data:", "  a: 1"}},
    };
    for (const Case& c : cases) {
        Log::Clear();
        ServiceControl::OnMessageReceived(c.message);
        EXPECT_EQ(Log::Lines(), c.lines);
    }
    Log::SetEcho(true);
}

TEST_F(ServiceStartup, ASecondCopyRemovesItselfAndTheFirstUnregistersWhenDestroyed) {
    Build(LocalServiceBehaviour::Succeed);
    // Without the welcome message, the only message in this test is the one delivered by hand at
    // the end.
    messaging->SetWelcomeMessage(std::nullopt);
    ServiceControl& first = Add("First");
    Run(1.0);
    ASSERT_EQ(messaging->messageHandlers(), 1);
    ASSERT_EQ(messaging->tokenHandlers(), 1);
    // The second copy uses the same services, so a start-up that ran twice would show as two
    // fetches.
    Add("Second");
    Run(1.0);
    EXPECT_EQ(ServiceControl::Instance(), &first);
    EXPECT_EQ(engine.scene().FindObject("Second"), nullptr);
    EXPECT_EQ(remote->fetches(), 1);

    // Destruction has to take both handlers off, because the messaging service lives on and would
    // otherwise call into a destroyed component.
    engine.scene().DestroyImmediate(first.gameObject());
    EXPECT_EQ(messaging->messageHandlers(), 0);
    EXPECT_EQ(messaging->tokenHandlers(), 0);
    // Clearing the instance lets a later ServiceControl take the place instead of removing itself
    // as a second copy.
    EXPECT_EQ(ServiceControl::Instance(), nullptr);
    Log::Clear();
    messaging->DeliverMessage({"late", "", std::nullopt, {}});
    Run(0.1);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ServiceStartup, AnAnswerAfterTheObjectIsGoneIsDropped) {
    Build(LocalServiceBehaviour::Succeed);
    ServiceControl& control = Add();
    // One frame sends the requests but leaves their answers waiting in the queue. Destroying the
    // object now makes those answers arrive with nobody to receive them.
    engine.RunFrame(1.0f / 60.0f);
    engine.scene().DestroyImmediate(control.gameObject());
    Log::Clear();
    // The queue still runs, so the late dependency answer comes in here and must neither register
    // handlers nor subscribe.
    Run(2.0);
    EXPECT_TRUE(messaging->subscriptions().empty());
    EXPECT_EQ(messaging->messageHandlers(), 0);
}

}  // namespace
}  // namespace hoopfall
