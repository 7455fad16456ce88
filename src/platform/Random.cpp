#include "platform/Random.h"

namespace hoopfall::platform {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 2^24 + 1 evenly spaced steps, so both ends of the range come up.
    constexpr std::uint32_t steps = 1u << 24;
    std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, steps)(engine_);
    float u = static_cast<float>(k) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

}  // namespace hoopfall::platform
