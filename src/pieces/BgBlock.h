#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class SpriteRenderer;
}

namespace hoopfall {

/// A decorative block of the backdrop, placed by the stage with a random picture and flips.
class BgBlock : public platform::Component {
  public:
    std::vector<std::shared_ptr<platform::Sprite>> avatarSprites;
    platform::SpriteRenderer* avatar = nullptr;

    /// Picks a picture and half-turns at random and places the block at local position `pos`.
    void SetUp(platform::Vector3 pos);
};

}  // namespace hoopfall
