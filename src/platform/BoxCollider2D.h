#pragma once

#include <array>

#include "platform/Collider2D.h"

namespace hoopfall::platform {

/// A rectangle collider centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : size_(size) {}

    /// Width and height in the object's local units.
    Vector2 size() const { return size_; }
    /// Resizes the box; the shape is rebuilt at once.
    void SetSize(Vector2 size);

  protected:
    void BuildShapes(const Affine2& toBody) override;
    Bounds2D ShapeBounds(const Affine2& toWorld) const override;

  private:
    std::array<Vector2, 4> Corners() const;

    Vector2 size_;
};

}  // namespace hoopfall::platform
