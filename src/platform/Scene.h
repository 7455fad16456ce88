#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InvokeScheduler.h"
#include "platform/RoutineScheduler.h"

namespace hoopfall::platform {

class Component;
class GameObject;
class Transform;

/// Owns the scene objects and runs their components' callbacks in frame order.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an active object, at the origin of `parent` (or a root when none).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Destroys the object and its subtree at the end of the frame.
    void Destroy(GameObject& object);
    /// Destroys the object and its subtree now.
    void DestroyImmediate(GameObject& object);
    /// Finds an object by a path of names from a root ("Stage/TrapGroup3").
    GameObject* FindObject(std::string_view path) const;
    int objectCount() const { return static_cast<int>(objects_.size()); }

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    /// Called with every object that is about to be destroyed (tweens die with their targets).
    void AddDestroyListener(std::function<void(GameObject&)> listener);

    /// Frame phases, in the order the engine runs them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    static int NextInstanceId();

  private:
    friend class GameObject;
    friend class Component;

    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void CompactComponents();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::function<void(GameObject&)>> destroyListeners_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    bool hasHoles_ = false;
};

}  // namespace hoopfall::platform
