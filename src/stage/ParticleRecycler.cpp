#include "stage/ParticleRecycler.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"

namespace hoopfall {

void ParticleRecycler::OnEnable() {
    // Armed on every spawn, not only the first: an effect taken from the pool again must also
    // go back, or the pool would drain during a long run.
    if (duration == 0.0f && e) duration = e->duration();
    CancelInvoke("SelfRecycle");
    Invoke(
        "SelfRecycle", [this] { SelfRecycle(); }, duration);
}

void ParticleRecycler::SelfRecycle() {
    platform::GameObject* target = e ? &e->gameObject() : &gameObject();
    if (platform::ObjectPool* pool = platform::ObjectPool::Instance()) pool->Recycle(*target);
}

}  // namespace hoopfall
