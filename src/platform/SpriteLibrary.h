#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"

namespace hoopfall::platform {

/// The sprites of the game by name. Content draws its pictures at load and adds them here;
/// renderers and screens look them up by the names the content files use.
///
/// The global library starts with three generic sprites, all white so a tint colours them:
/// "White" (a 1 × 1 world unit square with 4-pixel borders, for sliced and tiled boxes),
/// "Circle" (a disc 1 world unit across) and "SoftDot" (a soft round light, for particles).
class SpriteLibrary {
  public:
    /// The library the game uses, with the built-in sprites.
    static SpriteLibrary& Global();

    /// Adds `sprite` under `name`, replacing a sprite of that name.
    void Add(std::string name, std::shared_ptr<Sprite> sprite);
    /// The sprite of that name, or nullptr when there is none.
    std::shared_ptr<Sprite> Get(std::string_view name) const;
    bool Has(std::string_view name) const;
    int count() const;
    /// The names of every sprite, in order.
    std::vector<std::string> names() const;

    /// Adds "White", "Circle" and "SoftDot" (done for the global library).
    void AddBuiltIns();

  private:
    // Pictures are drawn on worker threads at start, so every use takes the lock.
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace hoopfall::platform
