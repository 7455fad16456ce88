/*
 * Start builds one of three motions: without loopDelay a plain looped turn, with it a looped
 * sequence of delayed legs, and with overrideStart a single opening turn whose completion starts
 * that sequence. The looping tween is kept in cachedTween with auto-kill off, so it can be stopped
 * and restarted later.
 */
#include "pieces/Spinner.h"

#include "platform/GameObject.h"
#include "platform/TweenManager.h"

namespace hoopfall {

using namespace platform;

void Spinner::Start() {
    StartTween();
}

// The x and y targets are the angles held at the moment the tween is built, so only z is meant to
// turn.
TweenHandle Spinner::Turn(float z, float seconds) {
    const Vector3 e = transform().localEulerAngles();
    return Tweens::LocalRotate(transform(), {e.x, e.y, z}, seconds, rotateMode);
}

void Spinner::StartTween() {
    if (!TweenManager::Instance()) return;
    const float s = isClockWise ? -spinAngle : spinAngle;
    if (loopDelay > 0.0f) {
        if (!overrideStart) {
            AnimateSequence(transform().localEulerAngles().z, s);
            return;
        }
        // This first turn is never cached: until it ends, Stop and Restart act on nothing.
        Turn(s, overrideStartDuration)
            .SetEase(easeType)
            .SetDelay(startDelay)
            .SetUpdate(ignoreTimeScale)
            .OnComplete([this, s] { AnimateSequence(s, overrideStartAngle); });
        return;
    }
    cachedTween = Turn(s, duration)
                      .SetEase(easeType)
                      .SetLoops(loopCount, loopType)
                      .SetDelay(startDelay)
                      .SetUpdate(ignoreTimeScale)
                      .SetAutoKill(false);
}

void Spinner::AnimateSequence(float startAngle, float endAngle) {
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) return;
    const bool yoyo = loopType == LoopType::Yoyo;
    TweenHandle sequence = tweens->Sequence();
    sequence.AppendInterval(loopDelay).Append(Turn(endAngle, duration).SetEase(Ease::Linear));
    // The way back is a leg of its own, with its own pause and ease, so the whole timeline loops
    // with Restart rather than Yoyo.
    if (yoyo)
        sequence.AppendInterval(loopDelay).Append(Turn(startAngle, duration).SetEase(easeType));
    // With startDelay 1, loopDelay 0.5 and duration 2, a yoyo loop turns from 1.5 to 3.5 s and
    // back from 4 to 6 s.
    cachedTween = sequence.SetLoops(loopCount, yoyo ? LoopType::Restart : loopType)
                      .PrependInterval(startDelay)
                      .SetTarget(this, &gameObject())
                      .SetUpdate(ignoreTimeScale)
                      .SetAutoKill(false);
}

}  // namespace hoopfall
