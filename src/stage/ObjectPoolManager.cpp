#include "stage/ObjectPoolManager.h"

#include "platform/ObjectPool.h"
#include "platform/ObjectTemplate.h"

namespace hoopfall {

void ObjectPoolManager::Awake() {
    instance_ = this;
    CreatePoolInstantiate();
}

void ObjectPoolManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ObjectPoolManager::CreatePoolInstantiate() {
    for (const PoolAndInstantiate& entry : lstPool) CreatePool(entry);
}

void ObjectPoolManager::CreatePool(const PoolAndInstantiate& poolObj) {
    platform::ObjectPool* pool = platform::ObjectPool::Instance();
    if (!pool || !poolObj.Template) return;
    pool->CreatePool(*poolObj.Template, poolObj.Size);
    // Spawned once and left out: effects with a ParticleRecycler go back by themselves, which
    // warms the pool up; the rest are taken back by their users.
    for (int i = 0; i < poolObj.Size; ++i) pool->Spawn(*poolObj.Template, poolObj.Parent);
}

}  // namespace hoopfall
