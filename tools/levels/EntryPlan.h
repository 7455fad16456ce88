#pragma once

#include <cstdint>
#include <vector>

#include "levels/LevelSearch.h"

namespace hoopfall::platform {
class GameObject;
}

namespace hoopfall::levels {

class SegmentWorld;

/// The entries that play produces for a segment: the ball falls in anywhere across the shaft,
/// at any moment of the segment's cycle from the earliest the stage lets it arrive, or comes in
/// as the segment above let it out, or hops off the revive point after a revive.
class EntryPlan {
  public:
    struct Settings {
        /// Distance between entry points across the shaft, world units.
        float xStep = 0.2f;
        /// The earliest the ball reaches a segment after its set-up: the stage sets a segment up
        /// as the bottom of the view reaches the one above, and the ball falls 1.2 s at least.
        int earliestFrame = 72;
        /// Revive entries per orientation.
        int revives = 2;
    };

    /// Longest cycle among the segment's moving pieces (tweened movers, lasers, pendulums),
    /// seconds; 0 when nothing in it moves on its own.
    static float CyclePeriod(const platform::GameObject& root);
    /// Entries across the shaft at `settings.xStep`, their arrival moments spread over one
    /// `period` from the earliest arrival, and the revive entries of `world`'s segment.
    static std::vector<Entry> Sampled(const SegmentWorld& world, float period,
                                      const Settings& settings);
    /// Entries where `exits` of segments above left the ball, their moments spread over one
    /// `period` from the earliest arrival.
    static std::vector<Entry> FromExits(const std::vector<ExitState>& exits, float period,
                                        const Settings& settings);
};

}  // namespace hoopfall::levels
