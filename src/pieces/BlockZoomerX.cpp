/*
 * Start launches a routine that finds the picture and collider, notes the starting width and
 * builds one looping tween, on the picture's width or, without a loop delay, on the object's
 * scale. Each tween update calls UpdateAvatar, which derives the picture's position and the
 * collider's size from the drawn width, so neither is animated on its own.
 */
#include "pieces/BlockZoomerX.h"

#include "pieces/Block.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

namespace hoopfall {

using namespace platform;

void BlockZoomerX::Start() {
    StartRoutine("CoStart", CoStart());
}

void BlockZoomerX::Restart() {
    UpdateAvatar();
    cachedTween.Restart(true);
}

void BlockZoomerX::UpdateAvatar() {
    if (!blockAvatar) return;
    const float w = blockAvatar->size().x;
    // With the default offsets a width of 2 shifts the picture by 2 × 0.125 × 2 = 0.5, so x is
    // 0.625, or −0.375 when zoomDirection is −1.
    const Vector2 at =
        initialPos + Vector2{2.0f * posRatio.x * w, 2.0f * posRatio.y * w} * zoomDirection;
    blockAvatar->transform().SetLocalPosition({at.x, at.y, 0.0f});
    if (blockAvatarCol2D) blockAvatarCol2D->SetSize(blockAvatar->size() + additionalColliderSize);
}

Routine BlockZoomerX::CoStart() {
    if (!blockAvatar)
        if (const Block* block = GetComponent<Block>()) blockAvatar = block->Avatar;
    if (!blockAvatarCol2D && blockAvatar)
        blockAvatarCol2D = blockAvatar->GetComponent<BoxCollider2D>();
    // The return leg aims at this width, so it is read before the tween starts changing it.
    if (blockAvatar) startWidth_ = blockAvatar->size().x;
    // No physics step runs while the time is stopped, so then a moment of real time stands in.
    co_await (Time::timeScale() == 0.0f ? WaitFor{WaitKind::RealSeconds, 0.01f}
                                        : WaitFor{WaitKind::FixedStep});
    TweenManager* tweens = TweenManager::Instance();
    if (!tweens) co_return;

    TweenHandle tween;
    if (loopDelay > 0.0f) {
        if (!blockAvatar) co_return;
        const float height = blockAvatar->size().y;
        auto leg = [&](float width) {
            return GraphicTweens::Size(*blockAvatar, {width, height}, duration).SetEase(easeType);
        };
        // Both legs of a yoyo sit inside one loop, so the sequence restarts instead of reversing.
        // With the default timings a loop lasts 0.01 + 4 + 0.01 + 4 = 8.02 seconds.
        const bool yoyo = loopType == LoopType::Yoyo;
        tween = tweens->Sequence();
        tween.AppendInterval(startDelay).AppendInterval(loopDelay).Append(leg(zoomToX));
        if (yoyo) tween.AppendInterval(loopDelay).Append(leg(startWidth_));
        tween.SetLoops(loopCount, yoyo ? LoopType::Restart : loopType);
    } else {
        tween = Tweens::Scale(transform(), zoomToX, duration)
                    .SetRelative()
                    .SetEase(easeType)
                    .SetLoops(loopCount, loopType);
    }
    // Owned by this object, so the update callback never outlives the component.
    cachedTween = tween.SetTarget(this, &gameObject())
                      .SetUpdate(ignoreTimeScale)
                      .SetAutoKill(false)
                      .OnUpdate([this] { UpdateAvatar(); });
}

}  // namespace hoopfall
