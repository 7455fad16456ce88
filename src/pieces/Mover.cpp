#include "pieces/Mover.h"

#include "platform/GameObject.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

namespace hoopfall {

using namespace platform;

void Mover::Start() {
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) return;
    const Vector3 delta{moveDelta.x, moveDelta.y, 0.0f};
    auto leg = [&](Vector3 by) {
        return Tweens::LocalMove(transform(), by, duration).SetRelative().SetEase(easeType);
    };
    TweenHandle tween;
    if (loopDelay > 0.0f) {
        const bool yoyo = loopType == LoopType::Yoyo;
        tween = tweens->Sequence();
        // The start delay belongs to the timeline, so it comes back at the head of every loop.
        tween.AppendInterval(startDelay).AppendInterval(loopDelay).Append(leg(delta));
        if (yoyo) tween.AppendInterval(loopDelay).Append(leg(-delta));
        tween.SetLoops(loopCount, yoyo ? LoopType::Restart : loopType)
            .SetTarget(this, &gameObject());
    } else {
        tween = leg(delta).SetLoops(loopCount, loopType);
    }
    // The segment stops and restarts this tween for the object's whole life.
    cachedTween = tween.SetUpdate(ignoreTimeScale).SetAutoKill(false);
}

}  // namespace hoopfall
