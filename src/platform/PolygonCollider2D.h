#pragma once

#include <utility>
#include <vector>

#include "platform/Collider2D.h"

namespace hoopfall::platform {

/// A polygon collider from an outline of points, convex or not, in either winding. Outlines
/// that Box2D cannot take in one piece are split into convex pieces.
class PolygonCollider2D : public Collider2D {
  public:
    explicit PolygonCollider2D(std::vector<Vector2> points = {}) : points_(std::move(points)) {}

    /// The outline in the object's local units (before the offset).
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    void BuildShapes(const Affine2& toBody) override;
    Bounds2D ShapeBounds(const Affine2& toWorld) const override;

  private:
    std::vector<Vector2> points_;
};

}  // namespace hoopfall::platform
