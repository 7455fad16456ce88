/*
 * Keeps an object's effective active state in step with its own flag and its ancestors, and wakes
 * or disables components as that state changes. SetActive and a change of parent both lead to
 * UpdateActiveInHierarchy, which acts only on a real change and then passes it down the subtree.
 * Component callbacks run in the middle of these walks and may change the object.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Scene.h"

namespace hoopfall::platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      instanceId_(Scene::NextInstanceId()),
      transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parentObject() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    // An object queued for destruction can still go inactive, but never becomes active again.
    if (destroyQueued_ && !activeInHierarchy_) return;
    GameObject* parent = parentObject();
    bool now = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    if (now)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    activeInHierarchy_ = true;
    // Indexed, since Awake or OnEnable may add components and reallocate the vector; the flag is
    // tested again because a callback may deactivate the object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        WakeComponent(*components_[i]);
    for (int i = 0; i < transform_.childCount() && activeInHierarchy_; ++i)
        transform_.GetChild(i).gameObject().UpdateActiveInHierarchy();
}

void GameObject::Deactivate() {
    // Set before the children are visited, as they read this flag to work out their own state.
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) {
            scene_->SetLive(c, false);
            c.OnDisable();
        }
        scene_->routines().StopAll(c);
    }
    for (int i = 0; i < transform_.childCount(); ++i)
        transform_.GetChild(i).gameObject().UpdateActiveInHierarchy();
}

void GameObject::WakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object; OnEnable then waits for the next activation,
        // while Awake does not run again.
        if (!activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_) {
        scene_->SetLive(c, true);
        c.OnEnable();
        if (!c.started_) scene_->QueueStart(c);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t phases) {
    Component& c = *component;
    c.owner_ = this;
    c.instanceId_ = Scene::NextInstanceId();
    c.phases_ = phases;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) WakeComponent(c);
}

}  // namespace hoopfall::platform
