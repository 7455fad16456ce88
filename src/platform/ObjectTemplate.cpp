/*
 * Creates the named root and switches it off before the builder runs, so the tree is built
 * inactive.
 */
#include "platform/ObjectTemplate.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace hoopfall::platform {

GameObject& ObjectTemplate::Instantiate(Scene& scene, Transform* parent) const {
    GameObject& root = scene.CreateObject(name_, parent);
    root.SetActive(false);
    if (build_) build_(root);
    return root;
}

}  // namespace hoopfall::platform
