#pragma once

#include <string>

#include "platform/Vector2.h"

namespace hoopfall::platform {
class GameObject;
}  // namespace hoopfall::platform

namespace hoopfall::bot {

/// Says what killed the ball when it dies. The ball's own handler switches its collider off on
/// the deadly contact, which ends that contact's delivery, so the killer is found by looking
/// around the ball instead.
class KillWitness {
  public:
    /// The piece kind a deadly object belongs to: the moving part it rides on, else what it is
    /// ("trap block", "lock").
    static std::string KindOf(const platform::GameObject& object);
    /// The kind of the deadly piece under `stage` that touches a ball of `radius` at `at`: a live
    /// beam that reaches `ball`, else the nearest deadly collider; "other" when none is near.
    static std::string KillerOf(const platform::GameObject& stage, const platform::GameObject& ball,
                                platform::Vector2 at, float radius);
};

}  // namespace hoopfall::bot
