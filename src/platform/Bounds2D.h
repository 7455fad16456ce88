#pragma once

#include <algorithm>

#include "platform/Vector2.h"

namespace hoopfall::platform {

/// An axis-aligned box in world units: what a collider covers.
struct Bounds2D {
    Vector2 center;
    /// Full width and height.
    Vector2 size;

    /// Half the size.
    constexpr Vector2 extents() const { return size * 0.5f; }
    constexpr Vector2 min() const { return center - extents(); }
    constexpr Vector2 max() const { return center + extents(); }

    /// The box spanning the corners `lo` and `hi`.
    static constexpr Bounds2D FromMinMax(Vector2 lo, Vector2 hi) {
        return {(lo + hi) * 0.5f, hi - lo};
    }
};

}  // namespace hoopfall::platform
