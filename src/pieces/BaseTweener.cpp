/*
 * Forwards stop and restart to the one cached tween handle.
 */
#include "pieces/BaseTweener.h"

namespace hoopfall {

void BaseTweener::Stop() {
    cachedTween.Complete(true);
}

void BaseTweener::Restart() {
    cachedTween.Restart(true);
}

}  // namespace hoopfall
