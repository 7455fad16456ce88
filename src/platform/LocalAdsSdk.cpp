/*
 * Plays a pretend rewarded video as a small state machine: a load request sets loading_, Tick
 * turns it into loaded_ after the delay, ShowRewardedVideo trades loaded_ for showing_, and Finish
 * ends it. PreFrame and CloseVideo merely set closeRequested_; Tick decides the outcome. Deliver
 * hands the handlers to ServiceThread, and mutex_ guards handlers_ alone.
 */
#include "platform/LocalAdsSdk.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/ScreenPainter.h"
#include "platform/ServiceThread.h"
#include "platform/Time.h"

namespace hoopfall::platform {

LocalAdsSdk::LocalAdsSdk(Behaviour behaviour) : behaviour_(behaviour) {}

void LocalAdsSdk::GrantConsent(const std::string& network,
                               const std::map<std::string, std::string>&) {
    consented_.push_back(network);
}

void LocalAdsSdk::Initialize(const std::string&) {
    initialized_ = true;
}

void LocalAdsSdk::SetRewardedVideoHandlers(RewardedVideoHandlers handlers) {
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
}

void LocalAdsSdk::LoadRewardedVideo(const std::string&) {
    ++loadRequests_;
    // The request is counted even when it is ignored here. One made during a load restarts the
    // wait: asked at 10.0 and again at 10.2, the video is ready at about 10.5.
    if (behaviour_ == Behaviour::NothingLoaded || loaded_ || showing_) return;
    loading_ = true;
    loadReadyAt_ = Time::realtimeSinceStartup() + kLoadSeconds;
}

bool LocalAdsSdk::IsRewardedVideoLoaded() const {
    return loaded_;
}

void LocalAdsSdk::ShowRewardedVideo() {
    if (!loaded_) return;
    loaded_ = false;
    showing_ = true;
    // Drops a request that CloseVideo left while nothing was showing, which would otherwise end
    // this video at the next Tick.
    closeRequested_ = false;
    shownAt_ = Time::realtimeSinceStartup();
    ++videosShown_;
    Deliver(&RewardedVideoHandlers::opening);
    Deliver(&RewardedVideoHandlers::started);
}

void LocalAdsSdk::ReportExtraReward() {
    Deliver(&RewardedVideoHandlers::rewarded);
}

void LocalAdsSdk::Deliver(std::function<void()> RewardedVideoHandlers::*which) {
    // The handler is copied under the lock and run after its release, so one that calls
    // SetRewardedVideoHandlers cannot deadlock on mutex_.
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        handler = handlers_.*which;
    }
    if (!handler) return;
    ServiceThread::Run(handler);
}

void LocalAdsSdk::Finish(bool rewarded) {
    // Cleared before the handlers go out, so a LoadRewardedVideo call made from one of them is not
    // turned away.
    showing_ = false;
    if (rewarded) Deliver(&RewardedVideoHandlers::rewarded);
    Deliver(&RewardedVideoHandlers::closed);
}

void LocalAdsSdk::PreFrame() {
    if (!showing_) return;
    // The video covers the game: it takes every pointer event; a press on the close box ends it.
    const float box = 0.12f * static_cast<float>(std::min(Screen::width(), Screen::height()));
    for (const PointerEvent& e : Input::pointerEvents()) {
        // The pressed area is larger than the drawn box and reaches the corner. On a 1000 by 2000
        // screen box is 120, so x above 820 with y below 180 counts.
        if (e.kind == PointerEvent::Kind::Down && e.position.x > Screen::width() - box * 1.5f &&
            e.position.y < box * 1.5f)
            closeRequested_ = true;
    }
    Input::ClearPointerEvents();
}

void LocalAdsSdk::Tick() {
    const double now = Time::realtimeSinceStartup();
    if (loading_ && now + 1e-9 >= loadReadyAt_) {
        loading_ = false;
        // Set before the handler is sent, so the handler can show the video straight away.
        loaded_ = true;
        Deliver(&RewardedVideoHandlers::loaded);
    }
    if (!showing_) return;
    const double watched = now - shownAt_;
    if (behaviour_ == Behaviour::CloseEarly && watched + 1e-9 >= kCloseEarlySeconds)
        closeRequested_ = true;
    // Closing before the end forfeits the reward, as CloseEarly does at 0.5 of 2 seconds; a
    // request first seen at the end still earns it. The 1e-9 lets a time that is a rounding error
    // short count as reaching the limit.
    if (closeRequested_ && watched + 1e-9 < kVideoSeconds) {
        Finish(false);
    } else if (watched + 1e-9 >= kVideoSeconds) {
        Finish(true);
    }
}

void LocalAdsSdk::DrawLayer(ScreenPainter& painter) {
    if (!showing_) return;
    const float w = static_cast<float>(painter.screenWidth());
    const float h = static_cast<float>(painter.screenHeight());
    auto quad = [&](float x, float y, float qw, float qh, Color c) {
        Vertex2D v[4] = {{{x, y}, c, {0, 0}},
                         {{x + qw, y}, c, {1, 0}},
                         {{x + qw, y + qh}, c, {1, 1}},
                         {{x, y + qh}, c, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        painter.DrawGeometry(nullptr, v, 4, idx, 6);
    };
    quad(0, 0, w, h, Color(0.04f, 0.05f, 0.09f, 0.97f));
    // A play mark in the middle and a bar that fills as the video runs.
    const float s = 0.12f * std::min(w, h);
    const Color accent = Color::FromBytes(37, 219, 174);
    Vertex2D tri[3] = {{{w * 0.5f - s * 0.6f, h * 0.5f - s}, accent, {0, 0}},
                       {{w * 0.5f + s, h * 0.5f}, accent, {0, 0}},
                       {{w * 0.5f - s * 0.6f, h * 0.5f + s}, accent, {0, 0}}};
    const int triIdx[3] = {0, 1, 2};
    painter.DrawGeometry(nullptr, tri, 3, triIdx, 3);
    // Capped because a frame may be drawn past the end before Tick closes the video. At 0.5
    // seconds progress is 0.25, so the bar covers 0.2 of the width.
    const float progress = std::min(
        1.0f, static_cast<float>((Time::realtimeSinceStartup() - shownAt_) / kVideoSeconds));
    quad(w * 0.1f, h * 0.8f, w * 0.8f, h * 0.012f, Color(1, 1, 1, 0.2f));
    quad(w * 0.1f, h * 0.8f, w * 0.8f * progress, h * 0.012f, accent);
    // The close box: a white square with a dark cross.
    const float box = s;
    const float bx = w - box * 1.3f, by = box * 0.3f;
    quad(bx, by, box, box, Color(1, 1, 1, 0.9f));
    const Color dark(0.1f, 0.1f, 0.12f, 1);
    const float t = box * 0.08f;
    for (int dir = 0; dir < 2; ++dir) {
        Vector2 a = dir == 0 ? Vector2{bx + box * 0.25f, by + box * 0.25f}
                             : Vector2{bx + box * 0.75f, by + box * 0.25f};
        Vector2 b = dir == 0 ? Vector2{bx + box * 0.75f, by + box * 0.75f}
                             : Vector2{bx + box * 0.25f, by + box * 0.75f};
        // n is at right angles to the stroke and t long, so the stroke is 2t wide: 19.2 for a box
        // of 120.
        Vector2 n = Vector2{-(b - a).y, (b - a).x}.Normalized() * t;
        Vertex2D v[4] = {{a + n, dark, {0, 0}},
                         {b + n, dark, {0, 0}},
                         {b - n, dark, {0, 0}},
                         {a - n, dark, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        painter.DrawGeometry(nullptr, v, 4, idx, 6);
    }
}

}  // namespace hoopfall::platform
