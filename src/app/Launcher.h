#pragma once

#include "app/GameOptions.h"

namespace hoopfall {

/// Runs what the command line asked for: the game, or a recorded run played back; and when a
/// player asks the game to watch a run, plays it and then starts the game again from its save.
class Launcher {
  public:
    /// The process's exit status: 0 done, 1 a content error or a replay that did not end as
    /// recorded, 2 an unusable command line or recording.
    static int Run(const GameOptions& options);
    /// The browser's launch: the game starts, and the page runs its frames after main returns,
    /// so the game outlives this call. Watching a run is not offered there.
    static int RunInPage(const GameOptions& options);
};

}  // namespace hoopfall
