#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/InvokeScheduler.h"
#include "platform/RoutineScheduler.h"

namespace hoopfall::platform {

class GameObject;
class Transform;

/// Owns the scene objects and runs their components' callbacks in frame order.
///
/// For each of FixedUpdate, Update and LateUpdate the scene keeps the live components that
/// override it, in the order they were added, so a pass costs what its live overriders cost.
/// One rule holds for every pass: a component runs when the pass reaches its place if it is then
/// live and has had its Start. So one disabled or destroyed ahead of the pass is skipped, one
/// enabled ahead of it runs in this pass, and one enabled behind it first runs in the next.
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
    /// How many live components override `phase` (what a pass of it walks).
    int liveCount(FramePhase phase) const {
        return static_cast<int>(phaseLists_[static_cast<size_t>(phase)].size());
    }

  private:
    friend class GameObject;
    friend class Component;

    /// Marks `c` live or not and keeps the phase lists in step.
    void SetLive(Component& c, bool live);
    /// Puts `c` into the list of `phase` or takes it out, keeping the running pass in place.
    void SetInPhase(Component& c, int phase, bool in);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void RunPhase(FramePhase phase, void (Component::*callback)());

    std::vector<std::unique_ptr<GameObject>> objects_;
    /// Per phase, the live components overriding it, by instance id (the order they were added).
    std::array<std::vector<Component*>, kFramePhaseCount> phaseLists_;
    /// The phase whose pass is running, and the place the pass has reached in its list.
    int runningPhase_ = -1;
    std::ptrdiff_t passCursor_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::function<void(GameObject&)>> destroyListeners_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
};

}  // namespace hoopfall::platform
