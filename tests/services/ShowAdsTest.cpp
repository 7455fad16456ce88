/*
 * Tests the rewarded-video manager against a fake ads SDK and a fake attribution SDK that write
 * down the calls they receive. The test plays the SDK's part by calling the handlers the manager
 * registered. A reward report only queues work, and the callback runs in the next engine frame, so
 * the tests step a frame before they look at rewards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/GlobalVariable.h"
#include "services/ShowAds.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

/// An ads SDK whose outcomes the test reports by hand.
struct FakeAds : AdsSdk {
    void GrantConsent(const std::string& network,
                      const std::map<std::string, std::string>&) override {
        calls.push_back("consent " + network);
    }
    void SetAppPauseOnBackground(bool) override { calls.push_back("pause option"); }
    void Initialize(const std::string& appId) override { calls.push_back("initialize " + appId); }
    void SetRewardedVideoHandlers(RewardedVideoHandlers h) override {
        // Kept so that a test can fire closed or rewarded whenever it likes. The counter shows
        // whether the manager registers more than once.
        handlers = std::move(h);
        ++handlerSets;
    }
    void LoadRewardedVideo(const std::string& unit) override { calls.push_back("load " + unit); }
    bool IsRewardedVideoLoaded() const override { return loaded; }
    void ShowRewardedVideo() override { calls.push_back("show"); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    RewardedVideoHandlers handlers;
    std::vector<std::string> calls;
    bool loaded = true;
    int handlerSets = 0;
};

struct FakeAttribution : AttributionSdk {
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) override {
        // Throws before recording, so failAt is also the number of events that get through. The
        // default of -1 never matches a size.
        if (static_cast<int>(events.size()) == failAt) throw std::runtime_error("attribution down");
        events.push_back(name);
        lastValues = values;
    }
    std::vector<std::string> events;
    std::map<std::string, std::string> lastValues;
    int failAt = -1;
};

struct AdsScene {
    AdsScene() {
        // The log is shared by the whole process, and one test counts its lines.
        Log::Clear();
        GlobalVariable::rewardedvideo = "unit-1";
        GameObject& object = engine.scene().CreateObject("ShowAds");
        // The component is added while its object is inactive, so that both fakes are in place
        // before activation starts it. The frame that follows completes the startup, after which
        // the SDK calls have been made.
        object.SetActive(false);
        ads = &object.AddComponent<ShowAds>();
        ads->ads = &sdk;
        ads->attribution = &attribution;
        object.SetActive(true);
        Frame();
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    Engine engine;
    FakeAds sdk;
    FakeAttribution attribution;
    ShowAds* ads = nullptr;
};

// Joins the names in the order they ran, so that one comparison checks both count and order.
std::string Trail(const std::vector<std::string>& runs) {
    std::string out;
    for (const std::string& r : runs) out += r;
    return out;
}

}  // namespace

TEST(ShowAds, StartsTheSdkInOrderAndLoadsOneVideo) {
    AdsScene s;
    const std::vector<std::string> expected = {
        "consent AppLovin",   "consent Vungle",
        "consent Chartboost", "consent UnityAds",
        "consent IronSource", "consent AdColony",
        "pause option",       "initialize " + GlobalVariable::adsAppId,
        "load unit-1"};
    EXPECT_EQ(s.sdk.calls, expected);
    EXPECT_TRUE(s.ads->rewardBasedEventHandlersSet);
    s.sdk.handlers.closed();  // the close loads the next video, with the handlers registered once
    // One load from the startup and one from the close.
    EXPECT_EQ(s.sdk.Count("load unit-1"), 2);
    EXPECT_EQ(s.sdk.handlerSets, 1);
}

TEST(ShowAds, OnlyTheLatestRequestIsRewardedAndEachReportRunsItOnTheMainThread) {
    AdsScene s;
    std::vector<std::string> runs;
    s.ads->ShowAd(RewardCallbacks::Of([&] { runs.push_back("first"); }));
    s.ads->ShowAd(RewardCallbacks::Of([&] { runs.push_back("second"); }));
    // The SDK reports from its own thread, twice for one show.
    std::thread sdkThread([&] {
        s.sdk.handlers.rewarded();
        s.sdk.handlers.rewarded();
    });
    // Both reports have finished by now, so the empty list below shows that nothing ran on the
    // reporting thread.
    sdkThread.join();
    EXPECT_TRUE(runs.empty());
    // The two reports are queued separately, not merged, which is why the single frame below runs
    // the second request's callback twice.
    EXPECT_EQ(s.ads->pendingMainThreadActions(), 2);
    s.Frame();
    EXPECT_EQ(Trail(runs), "secondsecond");
    // The list stays: a later report without a new request runs it again.
    s.sdk.handlers.rewarded();
    s.Frame();
    EXPECT_EQ(Trail(runs), "secondsecondsecond");
    // Both requests did show a video; only the first one's callback was replaced.
    EXPECT_EQ(s.sdk.Count("show"), 2);
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HandleRewardBasedVideoRewarded"), 3);
}

TEST(ShowAds, AShowSendsTheEightEventsAndNothingLoadedSendsNone) {
    AdsScene s;
    s.ads->ShowAd(RewardCallbacks::Of([] {}));
    ASSERT_EQ(s.attribution.events.size(), 8u);
    EXPECT_EQ(s.attribution.events.front(), "ad_watched_monetized_admob");
    EXPECT_EQ(s.attribution.events.back(), "ad_watched_monetized_adcolony");
    const std::map<std::string, std::string> values = {
        {"af_content_id", "1"},
        {"af_content_type", "category_rewardedvideo"},
        {"af_currency", "USD"},
        {"af_quantity", "1"}};
    EXPECT_EQ(s.attribution.lastValues, values);

    // With no video ready, the request must neither show nor track anything and only ask for
    // another load. The counts of 8 events and 1 show are left over from the first request.
    s.sdk.loaded = false;
    int rewarded = 0;
    s.ads->ShowAd(RewardCallbacks::Of([&] { ++rewarded; }));
    EXPECT_EQ(s.attribution.events.size(), 8u);
    EXPECT_EQ(s.sdk.Count("show"), 1);
    EXPECT_EQ(s.sdk.Count("load unit-1"), 2);  // exactly one new load
    s.Frame();
    EXPECT_EQ(rewarded, 0);
}

TEST(ShowAds, AFailingAnalyticsCallDropsTheRestOfTheBatchButNotTheReward) {
    AdsScene s;
    // Three events are recorded and the fourth call throws. The exception must not leave ShowAd,
    // and the reward callback must still be there when the report comes.
    s.attribution.failAt = 3;
    int rewarded = 0;
    s.ads->ShowAd(RewardCallbacks::Of([&] { ++rewarded; }));
    EXPECT_EQ(s.attribution.events.size(), 3u);
    s.sdk.handlers.rewarded();
    s.Frame();
    EXPECT_EQ(rewarded, 1);
}

TEST(ShowAds, ASecondManagerRemovesItself) {
    AdsScene s;
    GameObject& other = s.engine.scene().CreateObject("ShowAds2");
    other.SetActive(false);
    auto& duplicate = other.AddComponent<ShowAds>();
    FakeAds otherSdk;
    // The second manager gets its own SDK before activation, so any startup call it made would
    // show up there.
    duplicate.ads = &otherSdk;
    other.SetActive(true);
    s.Frame();
    EXPECT_EQ(ShowAds::Instance(), s.ads);
    EXPECT_TRUE(otherSdk.calls.empty());
    // The object is gone after one frame, so the reference to its component must not be used from
    // here on.
    EXPECT_EQ(s.engine.scene().FindObject("ShowAds2"), nullptr);
}
