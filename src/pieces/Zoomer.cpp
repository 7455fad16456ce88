/*
 * Builds a scale tween for one object and replays it on request. Start launches a coroutine that
 * waits a moment, sets the starting scale, measures the target scale where needed, and stores the
 * tween in cachedTween. Restart puts the starting scale back before the base class replays.
 */
#include "pieces/Zoomer.h"

#include <cmath>

#include "pieces/Block.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

namespace hoopfall {

using namespace platform;

void Zoomer::Start() {
    StartRoutine("CoStart", CoStart());
}

void Zoomer::Restart() {
    const Vector3 s = transform().localScale();
    transform().SetLocalScale({scaleFrom.x, scaleFrom.y, s.z});
    BaseTweener::Restart();
}

bool Zoomer::MeasureRatio() {
    const float scaleX = transform().localScale().x;
    // Without a measuring block, or at a zero scale, there is no ratio to divide by.
    if (!thisBlock || !thisBlock->Col2D || scaleX == 0.0f) return false;
    // A collider 2 units wide at scale 0.5 gives 4 world units per unit of scale, so a gap of 6
    // needs scale 1.5.
    worldToScaleRatio = thisBlock->Col2D->bounds().size.x / scaleX;
    return worldToScaleRatio != 0.0f;
}

Routine Zoomer::CoStart() {
    const Block* block = GetComponent<Block>();
    // No physics step runs while the time is stopped, so then a moment of real time stands in.
    co_await (Time::timeScale() == 0.0f ? WaitFor{WaitKind::RealSeconds, 0.01f}
                                        : WaitFor{WaitKind::FixedStep});
    // An object that has a Block leaves here, before its scale is touched.
    if (block) co_return;
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) co_return;

    const float scaleZ = transform().localScale().z;
    transform().SetLocalScale({scaleFrom.x, scaleFrom.y, scaleZ});
    const float ownX = transform().position().x;
    if (reachTargetX) {
        if (MeasureRatio() && reachTargetX->Col2D) {
            float c = reachTargetX->Col2D->bounds().size.x;
            // A target turned by 180 degrees has its width subtracted: with gap 6, width 2 and
            // ratio 4 the scale is 1 instead of 2.
            if (reachTargetX->transform().localEulerAngles().z == 180.0f) c = -c;
            const float gap = std::fabs(ownX - reachTargetX->transform().position().x);
            scaleTo = {(gap + c) / worldToScaleRatio, transform().localScale().y};
        }
    } else if (scaleTo.x < 0.0f) {
        if (MeasureRatio())
            scaleTo = {std::fabs(ownX - reachPosX) / worldToScaleRatio, transform().localScale().y};
    }

    const Vector3 to{scaleTo.x, scaleTo.y, scaleZ};
    auto leg = [&](Vector3 end) {
        return Tweens::Scale(transform(), end, duration).SetEase(easeType);
    };
    TweenHandle tween;
    if (loopDelay > 0.0f) {
        const bool yoyo = loopType == LoopType::Yoyo;
        tween = tweens->Sequence();
        tween.AppendInterval(startDelay).AppendInterval(loopDelay).Append(leg(to));
        // The way back is written out so that it gets its own delay; the whole sequence then loops
        // with Restart, since Yoyo would play it backwards.
        if (yoyo) tween.AppendInterval(loopDelay).Append(leg({scaleFrom.x, scaleFrom.y, scaleZ}));
        tween.SetLoops(loopCount, yoyo ? LoopType::Restart : loopType)
            .SetTarget(this, &gameObject());
    } else {
        tween = leg({scaleTo.x, scaleTo.y, 0.0f}).SetRelative().SetLoops(loopCount, loopType);
    }
    // Auto-kill is off so that a finished tween survives for Restart to replay.
    cachedTween = tween.SetUpdate(ignoreTimeScale).SetAutoKill(false);
}

}  // namespace hoopfall
