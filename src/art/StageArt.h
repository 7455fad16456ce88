#pragma once

namespace hoopfall::platform {
class SpriteLibrary;
}

namespace hoopfall {

/// The pictures of the shaft, drawn by code at load into the sprite library under the names the
/// segment files use: hoops, blocks of each kind, lock doors, laser parts, spinner bars,
/// pendulums, rails, interactive bodies, the three items and the walls. The palette is built on
/// the game's colour codes (normal blue, trap red, hoop green, interactive amber) over the dark
/// backdrop.
class StageArt {
  public:
    /// Draws every stage picture into `library`.
    static void Draw(platform::SpriteLibrary& library);
};

}  // namespace hoopfall
