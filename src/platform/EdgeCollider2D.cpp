#include "platform/EdgeCollider2D.h"

namespace hoopfall::platform {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody) {
    // Box2D's chains collide from one side only; separate two-sided edges collide from both.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        AddEdge(toBody.Apply(points_[i] + offset()), toBody.Apply(points_[i + 1] + offset()));
}

Bounds2D EdgeCollider2D::ShapeBounds(const Affine2& toWorld) const {
    return BoundsOf(points_, offset(), toWorld);
}

}  // namespace hoopfall::platform
