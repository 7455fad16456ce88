#pragma once

#include <sys/types.h>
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
    int hopSide = 1;
    /// Physics steps since the segment was set up.
    int step = 0;
    /// At rest on the revive point, waiting for the first hop.
    bool revive = false;
    /// Taps already committed (steps after `step`) that fall inside the reaction delay.
    std::vector<int> committed;
    /// Physics steps before the new plan may tap: the player's reaction time.
    int reactionSteps = 10;
};

/// The taps the search found, in physics steps after the request's `step`, and the path the
/// ball should follow (segment coordinates, every 5 steps from `pathStart`).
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
    /// Forks the planning process; call before the live game is built.
    Planner(int minTapGapSteps, int beamWidth);
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    /// Asks for a plan and waits for it.
    Plan Ask(const PlanRequest& request);

  private:
    pid_t child_ = -1;
    std::FILE* toChild_ = nullptr;
    std::FILE* fromChild_ = nullptr;
};

}  // namespace hoopfall::bot
