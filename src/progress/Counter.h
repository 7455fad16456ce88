#pragma once

#include <cstdint>
#include <limits>

namespace hoopfall {

/// Arithmetic for the saved counters (stars, scores, play counts): they stop at the largest int
/// instead of wrapping round to a negative number.
struct Counter {
    /// `value + amount`, held within the range of int.
    static int Add(int value, int amount) {
        const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }
};

}  // namespace hoopfall
