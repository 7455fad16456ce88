#pragma once

#include <sys/types.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Vector2.h"

namespace hoopfall::bot {

/// What the bot sees when it has to decide how to play a segment, in the segment's own
/// coordinates (relative to its origin, as the stage placed it, mirror included).
struct PlanRequest {
    int index = 0;
    bool mirrored = false;
    platform::Vector2 position;
    platform::Vector2 velocity;
    /// Spin, degrees per second.
    float angularVelocity = 0.0f;
    float gravityScale = 0.0f;
    int hopSide = 1;
    /// Frames since the segment was set up.
    int frame = 0;
    /// At rest on the revive point, waiting for the first hop.
    bool revive = false;
    /// Bit i: hoop i of the segment already popped.
    std::uint32_t passed = 0;
    /// Taps already committed (frames after `frame`) that fall inside the reaction delay.
    std::vector<int> committed;
    /// Frames before the new plan may tap: the player's reaction time.
    int reactionFrames = 12;
};

/// The taps the search found, in frames after the request's `frame`, and the path the ball
/// should follow (segment coordinates, every 5 frames from `pathStart`).
struct Plan {
    bool solved = false;
    std::vector<int> taps;
    int pathStart = 0;
    std::vector<platform::Vector2> path;
    std::string failure;
};

/// The level validator's search in a process of its own: the search builds worlds with engines,
/// pools and balls of its own, which must not meet the live game's singletons. The child loads
/// the segment templates once and answers one request at a time over a pair of pipes.
class Planner {
  public:
    /// Forks the planning process; call before the live game is built. The search plans taps
    /// at least `minTapGapFrames` apart and without the validator's margin, as a player plays.
    Planner(int minTapGapFrames, int beamWidth);
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    /// Asks for a plan and waits for it; a failed plan when the planning process has stopped.
    Plan Ask(const PlanRequest& request);
    /// Whether the planning process has stopped answering: no plan will come from it again.
    bool Stopped() const { return stopped_; }

  private:
    bool stopped_ = false;
    pid_t child_ = -1;
    std::FILE* toChild_ = nullptr;
    std::FILE* fromChild_ = nullptr;
};

}  // namespace hoopfall::bot
