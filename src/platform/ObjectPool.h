#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ObjectTemplate.h"

namespace hoopfall::platform {

class GameObject;
class Scene;
class Transform;

/// Keeps ready-made copies of templates: spawn takes one (enabled, under a parent), recycle
/// gives it back (disabled, under the pool). Once warm, steady play builds nothing new.
class ObjectPool {
  public:
    explicit ObjectPool(Scene& scene);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The live pool (the last one created).
    static ObjectPool* Instance() { return instance_; }

    /// Registers `t` and builds copies until `size` of them are free.
    void CreatePool(const ObjectTemplate& t, int size);
    bool HasPool(std::string_view templateName) const;
    /// Takes a free copy of the named template (building one when none is free), puts it under
    /// `parent` and activates it. nullptr when no pool of that name exists.
    GameObject* Spawn(std::string_view templateName, Transform* parent);
    GameObject* Spawn(const ObjectTemplate& t, Transform* parent);
    /// Deactivates a spawned object and puts it back under the pool. Objects that did not come
    /// from a pool are deactivated only.
    void Recycle(GameObject& object);
    bool IsSpawned(const GameObject& object) const;
    int FreeCount(std::string_view templateName) const;
    /// Copies built after their pool was created: each one is a heap allocation in play.
    int extraBuilds() const { return extraBuilds_; }
    Transform& holder() const;

  private:
    struct Pool {
        std::unique_ptr<ObjectTemplate> recipe;
        std::vector<GameObject*> free;
        int spawned = 0;
    };
    Pool* FindPool(std::string_view name);
    const Pool* FindPool(std::string_view name) const;

    static inline ObjectPool* instance_ = nullptr;
    Scene& scene_;
    GameObject* holder_;
    /// Looks names up as they are passed in, without making strings of them.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Pool, NameHash, std::equal_to<>> pools_;
    std::unordered_map<const GameObject*, Pool*> owners_;
    std::unordered_map<const GameObject*, bool> spawned_;
    int extraBuilds_ = 0;
};

}  // namespace hoopfall::platform
