#pragma once

#include "platform/Collider2D.h"

namespace hoopfall::platform {

/// A circle collider. Under a non-uniform scale the circle takes the larger of the two scales.
class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    /// Radius in the object's local units.
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const Affine2& toBody) override;
    Bounds2D ShapeBounds(const Affine2& toWorld) const override;

  private:
    float radius_;
};

}  // namespace hoopfall::platform
