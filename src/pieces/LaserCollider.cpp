/*
 * Runs a beam on a repeating cycle. Activate fades the picture in and enables the collider when
 * the fade completes; CoCooldown, started at the same moment, later disables the collider and
 * fades the picture out. With no cooldown, Activate runs once and no routine follows to end the
 * beam.
 */
#include "pieces/LaserCollider.h"

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

namespace hoopfall {

using namespace platform;

void LaserCollider::OnEnable() {
    if (!col2D && laser) col2D = laser->GetComponent<BoxCollider2D>();
    // With the defaults the first activation comes after 1 second and the next ones 4.1 seconds
    // apart: 0.1 of fade-in, 1 deadly and 3 of rest.
    if (cooldown > 0.0f)
        InvokeRepeating(
            "Activate", [this] { Activate(); }, startDelay,
            cooldown + duration + trailEffectDuration);
    else
        Activate();
}

void LaserCollider::Activate() {
    if (laser) {
        laser->SetColor(Color::White().WithAlpha(0.0f));
        laser->gameObject().SetActive(true);
        // Deadly only once fully visible.
        GraphicTweens::Fade(*laser, 1.0f, trailEffectDuration).OnComplete([this] {
            if (col2D) col2D->SetEnabled(true);
        });
    }
    if (cooldown > 0.0f && gameObject().activeInHierarchy())
        StartRoutine("CoCooldown", CoCooldown());
    else
        CancelInvoke("Activate");
}

Routine LaserCollider::CoCooldown() {
    // Counted from the start of the fade-in, hence the added fade time.
    co_await WaitForSeconds{duration + trailEffectDuration};
    if (col2D) col2D->SetEnabled(false);
    if (laser) {
        SpriteRenderer* picture = laser;
        GraphicTweens::Fade(*picture, 0.0f, 0.1f).OnComplete([picture] {
            picture->gameObject().SetActive(false);
        });
    }
}

void LaserCollider::OnDisable() {
    CancelInvoke("Activate");
}

void LaserCollider::OnDestroy() {
    // The fade-in's completion refers to this component.
    if (TweenManager* tweens = TweenManager::Instance(); tweens && laser)
        tweens->KillTweensOf(laser);
}

}  // namespace hoopfall
