#pragma once

#include <memory>

#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace hoopfall::platform {

/// A picture (or a plain colour quad when it has no sprite) filling its rect: stretched whole,
/// nine-sliced so the borders keep their size, or partly filled (bars, countdown rings).
///
/// One texture pixel is one design pixel for a sprite of 100 pixels per unit.
class Image : public Graphic {
  public:
    /// How the picture fills the rect: stretched whole, nine-sliced, or partly.
    enum class Type { Simple, Sliced, Filled };
    /// How a Filled image grows: along x, along y, or as a pie around the centre.
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where a fill starts: a horizontal fill from Left or Right, a vertical one from Bottom or
    /// Top, a radial one from the middle of any side.
    enum class Origin { Bottom, Right, Top, Left };

    /// The picture; nullptr draws the colour alone.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Simple (the default), Sliced or Filled.
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    /// Filled images: how the fill grows (Radial360 by default).
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// Filled images: where the fill starts (Bottom by default).
    Origin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(Origin origin) { fillOrigin_ = origin; }
    /// Radial fills: clockwise (the default) or counter-clockwise from the origin.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    /// The filled part, 0 (nothing) to 1 (all); a radial fill is cut as a pie.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    /// Sliced images: whether the middle of the nine slices is drawn.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill) { fillCenter_ = fill; }
    /// Simple and filled images: fit the sprite inside the rect keeping its shape, placed by the
    /// rect's pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    /// Sizes the rect to the sprite's own size (anchors kept together).
    void SetNativeSize();

    /// Adds the picture's quads (or pie) for `rect`.
    void PopulateMesh(CanvasMesh& mesh, const Rect& rect, float pixelScale) override;

  private:
    void AddSimple(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const;
    void AddSliced(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const;
    void AddFilled(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const;
    void AddRadial(CanvasMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const;
    Rect FitToSpriteAspect(const Rect& rect) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    Origin fillOrigin_ = Origin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace hoopfall::platform
