#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hoopfall::platform {
class AudioClip;
class GameObject;
class ObjectTemplate;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// What a field needs while a content object is built: where it is (for errors), how to find
/// the other objects of the same template by path, and the pictures and sounds by name.
struct BuildContext {
    std::string file;
    /// The JSON path of the value being read, e.g. "objects[3].components[0].duration".
    std::string path;
    /// The root of the template being built; references are paths under it ("Hoop/Top").
    platform::GameObject* root = nullptr;
    std::function<std::shared_ptr<platform::Sprite>(const std::string&)> sprite;
    std::function<std::shared_ptr<platform::AudioClip>(const std::string&)> clip;
    /// The templates of the screens' repeated parts (a shop item) by name.
    std::function<std::shared_ptr<platform::ObjectTemplate>(const std::string&)> objectTemplate;

    BuildContext At(const std::string& more) const {
        BuildContext c = *this;
        c.path = path.empty() ? more : (more.front() == '[' ? path + more : path + "." + more);
        return c;
    }
};

}  // namespace hoopfall
