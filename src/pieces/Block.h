#pragma once

#include <vector>

#include "pieces/BlockType.h"
#include "platform/Component.h"

namespace hoopfall::platform {
class Collider2D;
class SpriteRenderer;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A solid block of a segment. Its type decides its tag; a lock block has doors that close
/// across the stage and open when the ball has passed through the hoop that owns the lock.
class Block : public platform::Component {
  public:
    /// The block's picture, drawn with a settable size.
    platform::SpriteRenderer* Avatar = nullptr;
    platform::Collider2D* Col2D = nullptr;
    /// The lock's door pictures; may be empty.
    std::vector<platform::SpriteRenderer*> doors;

    /// Makes the block solid, tags it after `type` and closes its doors.
    void SetUp(BlockType type);
    /// Makes the block passable and opens its doors.
    void Unblock();

    void OnEnable() override;
};

}  // namespace hoopfall
