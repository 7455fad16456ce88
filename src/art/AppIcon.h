#pragma once

#include <memory>

namespace hoopfall::platform {
class Texture;
}

namespace hoopfall {

/// The game's icon for desktops and home screens: the ball dropping into a hoop on the night
/// backdrop, drawn by code like every other picture of the game.
class AppIcon {
  public:
    /// A square picture `size` pixels wide (at least 16).
    static std::unique_ptr<platform::Texture> Draw(int size);
};

}  // namespace hoopfall
