#pragma once

#include <nlohmann/json.hpp>

namespace hoopfall {

class GameApp;

/// The live state of a running game as JSON, for headless runs, tests and support.
class StateSnapshot {
  public:
    static nlohmann::ordered_json Build(const GameApp& app);
};

}  // namespace hoopfall
