#pragma once

#include <vector>

#include "platform/Vector2.h"

namespace hoopfall::platform {
class Collider2D;
}

namespace hoopfall::levels {

/// A collider's outline in world coordinates as it stands now, for distance questions the
/// physics world does not answer.
struct WorldShape {
    enum class Kind { Polygon, Chain, Circle };
    Kind kind = Kind::Polygon;
    /// Corners of a polygon (closed) or points of a chain (open).
    std::vector<platform::Vector2> points;
    platform::Vector2 center;
    float radius = 0.0f;

    /// The outline of `collider` where its object stands; false for a collider of no known kind.
    static bool Of(const platform::Collider2D& collider, WorldShape& out);
    /// Distance from `p` to the shape, 0 inside it.
    float Distance(platform::Vector2 p) const;
};

}  // namespace hoopfall::levels
