#pragma once

#include <utility>
#include <vector>

#include "platform/Collider2D.h"

namespace hoopfall::platform {

/// A chain of line segments through the points, solid from both sides.
class EdgeCollider2D : public Collider2D {
  public:
    explicit EdgeCollider2D(std::vector<Vector2> points = {}) : points_(std::move(points)) {}

    /// The chain's points in the object's local units (before the offset).
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    void BuildShapes(const Affine2& toBody) override;
    Bounds2D ShapeBounds(const Affine2& toWorld) const override;

  private:
    std::vector<Vector2> points_;
};

}  // namespace hoopfall::platform
