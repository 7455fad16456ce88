#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hoopfall::bot {

class Planner;

/// How one segment of a run went.
struct SegmentRecord {
    int index = 0;
    /// From the ball's arrival at the segment's top to its leaving below, deaths included.
    float seconds = 0.0f;
    /// Left below with every hoop passed and no death on the way.
    bool firstTry = false;
    /// The piece kind of each death in the segment, in order.
    std::vector<std::string> deaths;
    /// Times the search found no way and the bot fell back on steady taps.
    int unplanned = 0;
};

/// Plays one run of the real game headless, as a skilled player would: at each segment it asks
/// the level validator's search for taps from where the ball is, a reaction time later, and taps
/// them no faster than a thumb can; when the ball strays from the planned path it looks again.
/// Every death is revived at the segment's revive point at once (as in the tutorial), so a run
/// goes on through every band until the segment budget is spent.
class BotPlayer {
  public:
    struct Settings {
        std::uint32_t seed = 1;
        /// Segments played before the run stops.
        int segments = 60;
        /// Frames (1/60 s) from seeing to tapping.
        int reactionFrames = 12;
        /// Fewest frames between two taps of the bot's own (the search keeps the same).
        int minTapGapFrames = 8;
        /// Seconds in one segment without getting out before the ball counts as trapped.
        float stuckSeconds = 20.0f;
        /// When set, pictures of the run go to this folder (see ShotRecorder), at this size.
        std::string shots;
        int shotWidth = 360;
        int shotHeight = 640;
    };

    BotPlayer(Planner& planner, Settings settings) : planner_(planner), settings_(settings) {}

    /// Plays the run; the records in the order the segments were met. `error` is set when the
    /// game could not start.
    std::vector<SegmentRecord> Play(std::string& error);
    /// Why the run ended before its segment budget was spent; empty when it was spent.
    const std::string& cutShort() const { return cutShort_; }

  private:
    std::string cutShort_;
    Planner& planner_;
    Settings settings_;
};

}  // namespace hoopfall::bot
