/*
 * Arms and pops a hoop. Arming turns the colliders on, closes the lock and shows the container;
 * popping reverses this in the same order and calls the listeners last, so they run with the hoop
 * already hidden and its lock told to open.
 */
#include "pieces/Basket.h"

#include <string>

#include "pieces/Block.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "stage/Constants.h"
#include "stage/EffectController.h"

namespace hoopfall {

using namespace platform;

void Basket::OnEnable() {
    if (avatar) avatar->SetSortingOrder(0);
}

void Basket::ShowContainer(bool shown) {
    gameObject().SetActive(shown);
    GameObject* parent = gameObject().parentObject();
    // The parent is switched along only when its name contains "Basket"; a hoop placed directly
    // under another object leaves that object alone.
    if (parent && parent->name().find("Basket") != std::string::npos) parent->SetActive(shown);
}

void Basket::SetUp() {
    for (Collider2D* c : colliders)
        if (c) c->SetEnabled(true);
    if (Lock) Lock->SetUp(BlockType::Lock);
    ShowContainer(true);
}

void Basket::Pop() {
    for (Collider2D* c : colliders)
        if (c) c->SetEnabled(false);
    if (EffectController::Instance() && ObjectPool::Instance()) {
        // The burst is given the effect controller's transform, not the hoop's, because the hoop
        // is deactivated below.
        if (GameObject* burst =
                ObjectPool::Instance()->Spawn("ePop", &EffectController::Instance()->transform())) {
            burst->transform().SetPosition(transform().position());
            if (auto* particles = burst->GetComponent<ParticleSystem>())
                particles->SetStartColor(Constants::ColorCode::BasketColor);
        }
    }
    if (Lock) {
        Lock->Unblock();
        if (tutPic) GraphicTweens::Fade(*tutPic, 0.0f, 0.5f);
    }
    ShowContainer(false);
    // Listeners may add listeners (a hint shown again); run the ones present now.
    const size_t count = OnPop.size();
    for (size_t i = 0; i < count; ++i)
        if (OnPop[i]) OnPop[i]();
}

}  // namespace hoopfall
