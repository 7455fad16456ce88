#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelSearch.h"

namespace hoopfall::platform {
class ObjectTemplate;
}

namespace hoopfall::levels {

/// Plays one seeded run of the whole game headless, as a player would: the stage draws,
/// mirrors and stocks its segments as in play (bands, items and stars at their rates, the
/// reverse-gravity item included), and each time the ball comes into a segment the search plans
/// taps from exactly where, how fast and at which moment of the segment's cycle it arrived. The
/// taps are then played in the real stage, with its neighbours, items and walls, and only what
/// happens there counts. While gravity is reversed the player holds the ball where it is.
class ChainRun {
  public:
    struct Settings {
        /// Segments to get through for the run to pass.
        int segments = 48;
        LevelSearch::Settings search;
    };

    struct Outcome {
        std::uint32_t seed = 0;
        /// Segments the ball got through, and the indices met in order ("m" after a mirrored
        /// one).
        int passed = 0;
        std::vector<std::string> drawn;
        /// Reverse-gravity items picked up.
        int reversals = 0;
        /// Empty when the run got through all its segments.
        std::string failure;
    };

    /// Plays the run of `seed`; `templates` are the segments to plan in, by index.
    static Outcome Play(std::uint32_t seed, const Settings& settings,
                        const std::map<int, std::shared_ptr<platform::ObjectTemplate>>& templates);
};

}  // namespace hoopfall::levels
