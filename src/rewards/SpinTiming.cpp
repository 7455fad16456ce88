#include "rewards/SpinTiming.h"

namespace hoopfall {

float SpinTiming::DelayReduce(float delay, int result, float clipLength) {
    // A turn of fewer than two moves would divide by zero; it has no middle to speed up.
    const int q = (result * (result / 2 + 1)) / 4;
    if (q <= 0) return 0.0f;
    return (delay + delay * result * 0.5f - clipLength * 0.5f) / static_cast<float>(q);
}

}  // namespace hoopfall
