#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Transform.h"

namespace hoopfall::platform {

class Component;
class Scene;

/// A scene object: name, tag, layer, active flag, a transform and components.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31 (2 is "Ignore Raycast").
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; its subtree follows.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    int GetInstanceID() const { return instanceId_; }
    /// The parent's object, or nullptr for a root.
    GameObject* parentObject() const;

    /// Adds a component constructed from `args`; it wakes at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), T::template PhasesOf<T>());
        return ref;
    }
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (int i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i).gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Called by Transform when the parent changed: the object may have become (in)active.
    void OnParentChanged();

  private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component, std::uint8_t phases);
    void UpdateActiveInHierarchy();
    void Activate();
    void Deactivate();
    void WakeComponent(Component& c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    int instanceId_;
    int sceneIndex_ = -1;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hoopfall::platform
