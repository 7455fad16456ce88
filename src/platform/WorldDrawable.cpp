/*
 * Keeps the list of existing drawables: construction numbers and appends each, destruction takes
 * it out again.
 */
#include "platform/WorldDrawable.h"

#include <algorithm>

namespace hoopfall::platform {

WorldDrawable::WorldDrawable() : creationIndex_(++nextCreationIndex_) {
    all_.push_back(this);
}

WorldDrawable::~WorldDrawable() {
    all_.erase(std::find(all_.begin(), all_.end(), this));
}

}  // namespace hoopfall::platform
