/*
 * Measures how long a segment's moving pieces take to repeat and builds the starting states a
 * search is run from. Both builders spread their start frames over a period the caller passes in,
 * each index getting its moment through ArrivalFrame. Sampled lays falls across the shaft and adds
 * revive hops, while FromExits carries on from recorded exits.
 */
#include "levels/EntryPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/SegmentWorld.h"
#include "pieces/BaseTweener.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/Pendulum.h"
#include "platform/GameObject.h"

namespace hoopfall::levels {

using namespace platform;

namespace {

/// Longest cycle looked at: beyond it the phases repeat closely enough for sampling.
constexpr float kLongestPeriod = 12.0f;
/// Spreads n samples evenly over [0, 1) in an order that covers the interval at every prefix.
constexpr float kGoldenFraction = 0.6180340f;
/// Heights of the fall entries come in at, and the speeds they fall at: from a slow drop off a
/// hop to a long fall.
constexpr float kEntryY = 0.35f;
constexpr float kFallSpeeds[] = {1.2f, 2.6f, 4.0f};

// Entry i arrives at the fractional part of i * 0.618 of the period: i = 2 gives 0.236, so with a
// 5 s period 1.18 s after the earliest frame. A period of 0 puts every entry on the earliest
// frame.
int ArrivalFrame(int i, float period, const EntryPlan::Settings& settings) {
    const float phase = std::fmod(static_cast<float>(i) * kGoldenFraction, 1.0f);
    return settings.earliestFrame +
           static_cast<int>(std::lround(phase * period / SegmentWorld::kFrameSeconds));
}

std::string Name(const char* kind, float x, int frame) {
    char text[48];
    std::snprintf(text, sizeof text, "%s x%+.1f @%.2fs", kind, x,
                  static_cast<float>(frame) * SegmentWorld::kFrameSeconds);
    return text;
}

}  // namespace

float EntryPlan::CyclePeriod(const GameObject& root) {
    float period = 0.0f;
    std::vector<BaseTweener*> tweeners;
    root.GetComponentsInChildren(tweeners, true);
    for (const BaseTweener* t : tweeners) {
        const float leg = t->duration + std::max(0.0f, t->loopDelay);
        // A tween goes there and back: 1.5 s with a 0.5 s delay makes a 4 s cycle.
        period = std::max(period, 2.0f * leg);
    }
    std::vector<LaserRaycast*> lasers;
    root.GetComponentsInChildren(lasers, true);
    for (const LaserRaycast* l : lasers)
        period = std::max(period, l->cooldown + l->duration + l->trailWarnDuration);
    std::vector<LaserCollider*> beams;
    root.GetComponentsInChildren(beams, true);
    for (const LaserCollider* b : beams)
        period = std::max(period, b->cooldown + b->duration + b->trailEffectDuration);
    std::vector<Pendulum*> pendulums;
    root.GetComponentsInChildren(pendulums, true);
    // The small-swing period of a pendulum; the test on both values keeps out a division by zero
    // and a negative root.
    for (const Pendulum* p : pendulums)
        if (p->Gravity > 0.0f && p->RopeLength > 0.0f)
            period = std::max(period, 2.0f * 3.14159265f * std::sqrt(p->RopeLength / p->Gravity));
    // The longest single cycle, not a common multiple: pieces of 2 s and 3 s give 3 s.
    return std::min(period, kLongestPeriod);
}

std::vector<Entry> EntryPlan::Sampled(const SegmentWorld& world, float period,
                                      const Settings& settings) {
    std::vector<Entry> entries;
    const float reach = SegmentWorld::kWallInnerX - LevelSearch::BallRadius() - 0.05f;
    // The 1e-3 makes up for rounding: a reach of 1 and a step of 0.2 must give 11 points, from -1
    // to 1.
    const int count = static_cast<int>(std::floor(2.0f * reach / settings.xStep + 1e-3f)) + 1;
    const float from = -settings.xStep * static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        Entry e;
        const float x = from + settings.xStep * static_cast<float>(i);
        e.startFrame = ArrivalFrame(i, period, settings);
        e.name = Name("fall", x, e.startFrame);
        e.hopSide = i % 2 == 0 ? -1 : 1;
        e.position = {x, kEntryY};
        e.velocity = {0.2f * static_cast<float>(e.hopSide), -kFallSpeeds[i % 3]};
        entries.push_back(e);
    }
    for (int r = 0; r < settings.revives; ++r) {
        Entry revive;
        revive.startFrame = ArrivalFrame(count + r, period, settings) + 30;
        revive.position = world.revive();
        revive.name = Name("revive", revive.position.x, revive.startFrame);
        revive.hopSide = r % 2 == 0 ? -1 : 1;
        revive.revive = true;
        entries.push_back(revive);
    }
    return entries;
}

std::vector<Entry> EntryPlan::FromExits(const std::vector<ExitState>& exits, float period,
                                        const Settings& settings) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < exits.size(); ++i) {
        Entry e;
        // The 7 shifts the phases, so the first exit arrives at 0.326 of the period instead of at
        // its start.
        e.startFrame = ArrivalFrame(static_cast<int>(i) + 7, period, settings);
        // Exits are measured from the lowest point of the segment above, which serves here as this
        // segment's origin.
        e.position = exits[i].position;
        e.velocity = exits[i].velocity;
        e.angularVelocity = exits[i].angularVelocity;
        e.hopSide = exits[i].hopSide;
        e.name = Name("exit", e.position.x, e.startFrame);
        entries.push_back(e);
    }
    return entries;
}

}  // namespace hoopfall::levels
