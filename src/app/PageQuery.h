#pragma once

#include <string>

namespace hoopfall {

class GameApp;

/// Answers the questions the browser page asks the running game (its tests and benchmark ask
/// them): "state" is the state snapshot, "control NAME" where that control is on the screen.
class PageQuery {
  public:
    /// JSON text: the snapshot; {"x", "y", "width", "height"} in screen pixels (origin top left)
    /// for a control shown now; null for an unknown question, control or one not on the screen.
    static std::string Answer(GameApp& app, const std::string& question);
};

}  // namespace hoopfall
