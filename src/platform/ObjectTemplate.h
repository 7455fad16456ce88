#pragma once

#include <functional>
#include <string>

namespace hoopfall::platform {

class GameObject;
class Scene;
class Transform;

/// A named recipe for an object tree. Pools and spawners build their copies from it, so every
/// copy is built the same way and its references point inside its own tree.
class ObjectTemplate {
  public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate(std::string name, Builder build)
        : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    /// Builds a new copy named after the template under `parent`, inactive: it wakes when the
    /// caller activates it.
    GameObject& Instantiate(Scene& scene, Transform* parent) const;

  private:
    std::string name_;
    Builder build_;
};

}  // namespace hoopfall::platform
