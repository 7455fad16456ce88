/*
 * Spawn takes a copy from the pool, lays it over the hoop and calls Play, which resets the clock
 * and sets the strength from the streak. Update then works out the fade, glow and net pose from
 * the elapsed time and recycles the object when the duration is over. OnEnable clears the playing
 * flag, so a spawned copy that is never played stays invisible and goes back to the pool on its
 * next update.
 */
#include "pieces/HoopFlash.h"

#include <algorithm>
#include <cmath>

#include "pieces/Basket.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "stage/EffectController.h"

namespace hoopfall {

using namespace platform;

void HoopFlash::Spawn(const Basket& hoop, int streak) {
    if (!EffectController::Instance() || !ObjectPool::Instance()) return;
    GameObject* object =
        ObjectPool::Instance()->Spawn("eHoopFlash", &EffectController::Instance()->transform());
    if (!object) return;
    const Transform& from = hoop.transform();
    object->transform().SetPosition(from.position());
    object->transform().SetLocalScale(from.lossyScale());
    object->transform().SetLocalEulerAngles(from.eulerAngles());
    if (HoopFlash* flash = object->GetComponent<HoopFlash>()) flash->Play(streak);
}

void HoopFlash::OnEnable() {
    // Until it is played (the pool wakes every copy once at start) nothing shows.
    playing_ = false;
    for (SpriteRenderer* r : {back, net, front, glow})
        if (r) r->SetColor(Color::White().WithAlpha(0.0f));
}

void HoopFlash::Play(int streak) {
    playing_ = true;
    time_ = 0.0f;
    // A plain pass nudges the net; a swish throws it, more with every swish in a row.
    strength_ = streak > 0 ? std::min(1.0f, 0.6f + 0.1f * static_cast<float>(streak)) : 0.35f;
    // Gives 11.6 degrees for a plain pass (strength 0.35), 17.2 for a first swish (0.7) and 22
    // from the fourth on, where the strength is capped at 1.
    amplitude_ = 6.0f + 16.0f * strength_;
    Update();
}

float HoopFlash::NetAngle(float t, float amplitude) {
    // A damped sine: 0 at the pass, a first peak of about 0.77 of the amplitude near 0.05 seconds,
    // then ever smaller swings.
    return amplitude * std::exp(-5.0f * t) * std::sin(t * 28.0f);
}

void HoopFlash::Update() {
    if (!playing_) {
        if (ObjectPool::Instance() && ObjectPool::Instance()->IsSpawned(gameObject()))
            ObjectPool::Instance()->Recycle(gameObject());
        return;
    }
    time_ += Time::deltaTime();
    const float t = std::min(time_ / duration, 1.0f);
    // Fades slowly first and fast at the end: halfway through, the alpha is still 0.75.
    const float fade = 1.0f - t * t;
    const Color tint = Color::White().WithAlpha(fade);
    if (back) back->SetColor(tint);
    if (front) front->SetColor(tint);
    if (glow) {
        // White-hot at once, cooling fast; a swish glows brighter and longer.
        const float hot = std::exp(-time_ * (9.0f - 4.0f * strength_)) * strength_;
        glow->SetColor(Color(1.0f, 1.0f, 1.0f, hot));
        const float s = 1.0f + 0.5f * t;
        glow->transform().SetLocalScale({s, s, 1.0f});
    }
    if (net) {
        net->SetColor(tint);
        Transform& n = net->transform();
        n.SetLocalEulerAngles({0.0f, 0.0f, NetAngle(time_, amplitude_)});
        // The net narrows as it lengthens: at full strength it starts 1.35 times as long and about
        // 0.86 times as wide.
        const float stretch = 1.0f + 0.35f * strength_ * std::exp(-7.0f * time_);
        n.SetLocalScale({1.0f / std::sqrt(stretch), stretch, 1.0f});
    }
    if (time_ >= duration && ObjectPool::Instance()) {
        playing_ = false;
        ObjectPool::Instance()->Recycle(gameObject());
    }
}

}  // namespace hoopfall
