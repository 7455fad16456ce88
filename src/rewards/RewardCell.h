#pragma once

#include <string>

#include "platform/Component.h"

namespace hoopfall::platform {
class GameObject;
class Image;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A cell that shows one reward, the base of a daily-bonus day and a prize-board slot: the
/// reward's picture, its amount, and a badge in place of the amount when the reward is a ball.
class RewardCell : public platform::Component {
  public:
    platform::Image* avatar = nullptr;
    /// Shown while the reward is a ball, in place of the amount; optional.
    platform::GameObject* ballBadge = nullptr;

  protected:
    /// Writes `amount` into `caption` and shows the badge for a ball; with `hideEmptyCaption`
    /// the caption's object is hidden while it says nothing.
    void ShowAmount(platform::Text* caption, const std::string& amount, bool isBall,
                    bool hideEmptyCaption);
};

}  // namespace hoopfall
