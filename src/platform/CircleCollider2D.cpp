/*
 * Supplies a circle's physics shape and its bounds, scaling the radius the same way for both.
 */
#include "platform/CircleCollider2D.h"

namespace hoopfall::platform {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody) {
    AddCircle(toBody.Apply(offset()), radius_ * CircleScale(toBody));
}

Bounds2D CircleCollider2D::ShapeBounds(const Affine2& toWorld) const {
    // Radius 0.5 under scales 2 and 3 gives 1.5.
    float r = radius_ * CircleScale(toWorld);
    return {toWorld.Apply(offset()), {2.0f * r, 2.0f * r}};
}

}  // namespace hoopfall::platform
