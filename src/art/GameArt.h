#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hoopfall::platform {
struct Color;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// Every picture of the game, drawn by code at start into the sprite library.
class GameArt {
  public:
    /// World diameter of a ball picture at scale 1 (the ball shows at 0.075 to 0.3 of it).
    static constexpr float kBallWorldSize = 5.0f;

    GameArt();
    /// A ball picture from its catalogue skin: {"base": "#RRGGBB", "accent": "#RRGGBB", "pattern":
    /// …}.
    std::shared_ptr<platform::Sprite> Ball(const std::string& name,
                                           const nlohmann::json& skin) const;
    /// A picture of the library by name; nullptr when there is none.
    std::shared_ptr<platform::Sprite> Get(const std::string& name) const;
    /// Reads "#RRGGBB"; `fallback` for anything else.
    static platform::Color ParseColor(const std::string& text, platform::Color fallback);
};

}  // namespace hoopfall
