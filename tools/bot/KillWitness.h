#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class GameObject;
}  // namespace hoopfall::platform

namespace hoopfall::bot {

/// Sits on the ball and counts the physics steps the bot plays by; when the ball dies it says
/// what killed it. The ball's own handler switches its collider off on the deadly contact, which
/// ends that contact's delivery, so the killer is found by looking around the ball instead.
class KillWitness : public platform::Component {
  public:
    /// Physics steps run so far.
    int steps = 0;

    /// The piece kind a deadly object belongs to: the moving part it rides on, else what it is
    /// ("trap block", "lock").
    static std::string KindOf(const platform::GameObject& object);
    /// The kind of the deadly piece under `stage` that touches a ball of `radius` at `at`: a live
    /// beam that reaches `ball`, else the nearest deadly collider; "other" when none is near.
    static std::string KillerOf(const platform::GameObject& stage, const platform::GameObject& ball,
                                platform::Vector2 at, float radius);

    void FixedUpdate() override { ++steps; }
};

}  // namespace hoopfall::bot
