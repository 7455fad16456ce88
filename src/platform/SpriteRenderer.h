#pragma once

#include <memory>

#include "platform/Bounds.h"
#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/WorldDrawable.h"

namespace hoopfall::platform {

/// How a sprite renderer fills its drawn size.
enum class SpriteDrawMode {
    /// The sprite at its own world size (pixels / pixelsPerUnit).
    Simple,
    /// Nine-slice: the borders keep their world size, the middle stretches to `size`.
    Sliced,
    /// The borders keep their world size and the middle repeats to fill `size`.
    Tiled,
};

/// Draws a sprite in the world at its object's transform: position, rotation, scale and
/// mirroring (negative scales and 180 degree turns) all reach the picture.
class SpriteRenderer : public WorldDrawable {
  public:
    /// Most tiles per axis in Tiled mode; a larger area stretches its tiles instead.
    static constexpr int kMaxTilesPerAxis = 256;

    /// The picture; nullptr draws nothing.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Tint multiplied into the picture, alpha included.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    /// Drawn size in world units: the sprite's own size in Simple mode; in Sliced and Tiled
    /// mode the size set, or the sprite's own size until one is set.
    Vector2 size() const;
    void SetSize(Vector2 size);
    /// Mirrors the picture about the object's origin, on top of the transform.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    /// The world box the picture covers; an empty box at the object's position without sprite.
    Bounds bounds() const;

    void DrawWorld(SpriteBatch& batch) const override;

  private:
    /// The drawn rectangle in local units (before flips), placed by the sprite's pivot.
    void LocalRect(Vector2& min, Vector2& max) const;
    void DrawSliced(SpriteBatch& batch, const Affine2& model, Vector2 min, Vector2 max,
                    bool tiled) const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{};
    bool sizeSet_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace hoopfall::platform
