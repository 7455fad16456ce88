/*
 * Secures the rect transform on waking; an override of Awake must call this version to keep that.
 */
#include "platform/Graphic.h"

#include "platform/RectTransform.h"

namespace hoopfall::platform {

void Graphic::Awake() {
    RectTransform::Require(gameObject());
}

}  // namespace hoopfall::platform
