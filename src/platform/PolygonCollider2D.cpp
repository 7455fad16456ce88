/*
 * Keeps an outline of points and, when its shapes are built, maps each point plus the offset into
 * the body's space before passing the outline on as a polygon.
 */
#include "platform/PolygonCollider2D.h"

namespace hoopfall::platform {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody) {
    std::vector<Vector2>& mapped = shapeScratch();
    mapped.clear();
    for (Vector2 p : points_) mapped.push_back(toBody.Apply(p + offset()));
    AddPolygon(mapped);
}

Bounds2D PolygonCollider2D::ShapeBounds(const Affine2& toWorld) const {
    return BoundsOf(points_, offset(), toWorld);
}

}  // namespace hoopfall::platform
