#pragma once

namespace hoopfall {

/// Axes an effect acts on.
enum class Direction { Horizontal = 0, Vertical = 1, Both = 2 };

}  // namespace hoopfall
