#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"

namespace hoopfall::platform {
class GameObject;
}

namespace hoopfall {

/// The poses a screen's animator states can play, by the name content gives them:
/// "TurnClockwise" turns the object once round over the state's length; "BonusZoom" makes the
/// label on the object swell, settle, hold, then fade, and tells its BonusTextAnimCallback at
/// the end.
class UIAnimationPoses {
  public:
    /// Every pose name, for content checks and messages.
    static const std::vector<std::string_view>& Names();
    /// A state named `name`, `length` seconds long, posing `object` with `pose`; nothing for an
    /// unknown pose or an object that lacks what the pose moves.
    static std::optional<platform::Animator::State> Make(platform::GameObject& object,
                                                         std::string name, std::string_view pose,
                                                         float length, bool loop);
};

}  // namespace hoopfall
