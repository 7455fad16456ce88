#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Rect.h"

namespace hoopfall::platform {

class CanvasMesh;

/// The base of everything a canvas draws (images, texts). A graphic fills its object's rect and
/// is a target for pointer presses unless `raycastTarget` is off; a transparent graphic still
/// catches presses, which is how an invisible play area takes every press no control takes.
class Graphic : public Component {
  public:
    /// The tint: multiplies the picture's colours (and the canvas groups' alpha multiplies in).
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Whether presses can land on this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// Gives the object a rect transform when it has none.
    void Awake() override;

    /// Adds this graphic's triangles to `mesh`, in the local space of `rect` (the object's rect).
    /// `pixelScale` is screen pixels per design pixel, for graphics that rasterize.
    virtual void PopulateMesh(CanvasMesh& mesh, const Rect& rect, float pixelScale) = 0;
    /// Whether a point in the rect's local space hits this graphic (by default: inside the rect).
    virtual bool IsRaycastHit(Vector2 localPoint, const Rect& rect) const {
        return rect.Contains(localPoint);
    }

  private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace hoopfall::platform
