#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace hoopfall::platform {
class Collider2D;
class SpriteRenderer;
}  // namespace hoopfall::platform

namespace hoopfall {

class Block;

/// A hoop. The ball scores by passing through it; it then pops: it disappears with a burst,
/// opens its lock and tells its listeners.
class Basket : public platform::Component {
  public:
    /// The hoop's colliders: the top and bottom triggers and the rim.
    std::vector<platform::Collider2D*> colliders;
    platform::SpriteRenderer* avatar = nullptr;
    /// The lock block this hoop opens; may be absent.
    Block* Lock = nullptr;
    /// A tutorial picture that fades out when the lock opens; may be absent.
    platform::SpriteRenderer* tutPic = nullptr;
    /// Invoked after the hoop has popped.
    std::vector<std::function<void()>> OnPop;

    /// Re-arms the hoop and re-closes its lock.
    void SetUp();
    /// Pops the hoop (at most once per arming: its colliders go off first).
    void Pop();

    void OnEnable() override;

  private:
    void ShowContainer(bool shown);
};

}  // namespace hoopfall
