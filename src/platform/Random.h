#pragma once

#include <cstdint>
#include <random>

namespace hoopfall::platform {

/// The one seedable random generator of the game: the same seed and taps give the same run.
class Random {
  public:
    static void InitState(std::uint32_t seed) { engine_.seed(seed); }
    /// An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

  private:
    static inline std::mt19937 engine_{20261223u};
};

}  // namespace hoopfall::platform
