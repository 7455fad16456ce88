/*
 * Each frame copies the target's world x, y or both, as followDirection selects; z and an
 * unselected axis keep the object's own values, and without a target nothing moves.
 */
#include "pieces/TargetFollower.h"

#include "platform/Transform.h"

namespace hoopfall {

using namespace platform;

void TargetFollower::Update() {
    if (!target) return;
    const Vector3 own = transform().position();
    const Vector3 to = target->position();
    const bool x = followDirection == Direction::Horizontal || followDirection == Direction::Both;
    const bool y = followDirection == Direction::Vertical || followDirection == Direction::Both;
    transform().SetPosition({x ? to.x : own.x, y ? to.y : own.y, own.z});
}

}  // namespace hoopfall
