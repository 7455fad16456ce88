/*
 * Flattens nested errors depth first: a leaf yields a copy of itself, a gathering only its leaves,
 * dropping its own message.
 */
#include "platform/ServiceTask.h"

namespace hoopfall::platform {

std::vector<ServiceError> ServiceError::Flatten() const {
    if (inner.empty()) return {*this};
    std::vector<ServiceError> out;
    for (const ServiceError& e : inner) {
        std::vector<ServiceError> below = e.Flatten();
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

}  // namespace hoopfall::platform
