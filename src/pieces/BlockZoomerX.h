#pragma once

#include "pieces/BaseTweener.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace hoopfall::platform

namespace hoopfall {

/// Widens and narrows a block's picture: its drawn width goes to `zoomToX` and, for a yoyo loop,
/// back, while the picture's position and collider follow the width.
class BlockZoomerX : public BaseTweener {
  public:
    /// Drawn width of leg 1 (the simple branch scales the whole object by it instead).
    float zoomToX = 0.0f;
    /// The picture; when not set, the Avatar of the Block on this object.
    platform::SpriteRenderer* blockAvatar = nullptr;
    /// The collider that follows the picture; when not set, the box collider on its object.
    platform::BoxCollider2D* blockAvatarCol2D = nullptr;
    /// Picture offset per unit of drawn width, halved (both axes use the width).
    platform::Vector2 posRatio{0.125f, 0.0f};
    /// Added to the drawn size to give the collider's size.
    platform::Vector2 additionalColliderSize{-0.04f, -0.04f};
    /// Picture position at a drawn width of 0.
    platform::Vector2 initialPos{0.125f, 0.0f};
    /// Side the picture grows towards: 1 or −1.
    float zoomDirection = 1.0f;

    /// Starts CoStart.
    void Start() override;
    /// UpdateAvatar, then rewinds and replays the tween.
    void Restart() override;
    /// Finds the picture, waits one physics step and builds the tween.
    platform::Routine CoStart();
    /// Places the picture after its drawn width and sizes the collider to the picture.
    void UpdateAvatar();

  private:
    float startWidth_ = 0.0f;
};

}  // namespace hoopfall
