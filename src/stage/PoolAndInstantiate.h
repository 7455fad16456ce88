#pragma once

#include <memory>

namespace hoopfall::platform {
class ObjectTemplate;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

/// One pool to fill at start: how many copies of which template, spawned under which parent.
struct PoolAndInstantiate {
    int Size = 0;
    std::shared_ptr<platform::ObjectTemplate> Template;
    platform::Transform* Parent = nullptr;
};

}  // namespace hoopfall
