#pragma once

#include <string>

namespace hoopfall {

class GameApp;

/// The game's state when a run ends, reduced to a hash: the state snapshot without what depends
/// on the device rather than the play (the log, the sound device's channels, the headless frame
/// counter).
class EndState {
  public:
    static std::string Hash(const GameApp& app);
};

}  // namespace hoopfall
