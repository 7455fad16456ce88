#pragma once

#include <algorithm>

#include "platform/Vector2.h"

namespace hoopfall::platform {

/// An axis-aligned box in world units (what a renderer covers, for culling and framing).
struct Bounds {
    Vector2 min;
    Vector2 max;

    constexpr Vector2 center() const { return (min + max) * 0.5f; }
    constexpr Vector2 size() const { return max - min; }
    /// Half the size.
    constexpr Vector2 extents() const { return (max - min) * 0.5f; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    /// Grows the box to take in `p`.
    constexpr void Encapsulate(Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

}  // namespace hoopfall::platform
