/*
 * Reuses game objects built from templates, with one pool per template name. Free copies wait
 * under an inactive holder object; Spawn moves one out and activates it, and Recycle reverses
 * that. `owners_` tells which pool an object came from, and `spawned_` whether it is out, which is
 * what keeps an object from entering the free list twice.
 */
#include "platform/ObjectPool.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace hoopfall::platform {

ObjectPool::ObjectPool(Scene& scene) : scene_(scene), holder_(&scene.CreateObject("ObjectPool")) {
    holder_->SetActive(false);
    instance_ = this;
}

// A newer pool may have taken over `instance_`, and then it must stay.
ObjectPool::~ObjectPool() {
    if (instance_ == this) instance_ = nullptr;
}

Transform& ObjectPool::holder() const {
    return holder_->transform();
}

ObjectPool::Pool* ObjectPool::FindPool(std::string_view name) {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : &it->second;
}

const ObjectPool::Pool* ObjectPool::FindPool(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : &it->second;
}

// For a name already known the first recipe stays and `t` only supplies the name.
void ObjectPool::CreatePool(const ObjectTemplate& t, int size) {
    Pool* pool = FindPool(t.name());
    if (!pool) {
        pool = &pools_[t.name()];
        pool->recipe = std::make_unique<ObjectTemplate>(t);
    }
    pool->free.reserve(static_cast<size_t>(size) * 2);
    // Counts free copies only: with 3 free and 10 spawned, a size of 5 builds 2.
    while (static_cast<int>(pool->free.size()) < size) {
        GameObject& copy = pool->recipe->Instantiate(scene_, &holder_->transform());
        // Pointers to unordered_map values survive rehashing, so `pool` stays valid as more pools
        // are added.
        owners_[&copy] = pool;
        spawned_[&copy] = false;
        pool->free.push_back(&copy);
    }
}

bool ObjectPool::HasPool(std::string_view templateName) const {
    return FindPool(templateName) != nullptr;
}

GameObject* ObjectPool::Spawn(std::string_view templateName, Transform* parent) {
    Pool* pool = FindPool(templateName);
    if (!pool) return nullptr;
    GameObject* object;
    if (pool->free.empty()) {
        object = &pool->recipe->Instantiate(scene_, &holder_->transform());
        owners_[object] = pool;
        ++extraBuilds_;
    } else {
        object = pool->free.back();
        pool->free.pop_back();
    }
    spawned_[object] = true;
    ++pool->spawned;
    // Moved before activation, so the object is out of the inactive holder when it is switched on.
    object->transform().SetParent(parent ? parent : nullptr, false);
    object->SetActive(true);
    return object;
}

GameObject* ObjectPool::Spawn(const ObjectTemplate& t, Transform* parent) {
    // A size of 0 registers the template without building, so the first Spawn builds a copy and
    // counts it in `extraBuilds_`.
    if (!FindPool(t.name())) CreatePool(t, 0);
    return Spawn(t.name(), parent);
}

void ObjectPool::Recycle(GameObject& object) {
    auto owner = owners_.find(&object);
    if (owner == owners_.end()) {
        object.SetActive(false);
        return;
    }
    auto flag = spawned_.find(&object);
    if (flag == spawned_.end() || !flag->second) return;  // already back in the pool
    flag->second = false;
    object.SetActive(false);
    object.transform().SetParent(&holder_->transform(), false);
    // Spawn takes from the back, so the object recycled last is reused first.
    owner->second->free.push_back(&object);
    --owner->second->spawned;
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    auto flag = spawned_.find(&object);
    return flag != spawned_.end() && flag->second;
}

// An unknown name gives 0, the same as an empty pool; HasPool tells them apart.
int ObjectPool::FreeCount(std::string_view templateName) const {
    const Pool* pool = FindPool(templateName);
    return pool ? static_cast<int>(pool->free.size()) : 0;
}

}  // namespace hoopfall::platform
