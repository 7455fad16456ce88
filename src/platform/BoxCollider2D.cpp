/*
 * Turns a size and an offset into the four corners of a box, used for both the physics polygon and
 * the bounds.
 */
#include "platform/BoxCollider2D.h"

namespace hoopfall::platform {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

std::array<Vector2, 4> BoxCollider2D::Corners() const {
    Vector2 h = size_ * 0.5f;
    return {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}};
}

void BoxCollider2D::BuildShapes(const Affine2& toBody) {
    std::array<Vector2, 4> corners = Corners();
    // The offset is added before the transform, so it turns and scales with the body.
    for (Vector2& c : corners) c = toBody.Apply(c + offset());
    AddConvexPolygon(corners);
}

Bounds2D BoxCollider2D::ShapeBounds(const Affine2& toWorld) const {
    std::array<Vector2, 4> corners = Corners();
    return BoundsOf(corners, offset(), toWorld);
}

}  // namespace hoopfall::platform
