#pragma once

#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "progress/UnlockConditions.h"

namespace hoopfall {

/// One entry of the ball catalogue. Its id is its position in the catalogue.
struct BallData {
    int ID = 0;
    std::shared_ptr<platform::Sprite> AvatarSprite;
    UnlockConditions UnlockBy = UnlockConditions::Star;
    /// Progress needed: the price in stars, the number of videos or the mission's goal.
    int UCTotal = 1;
    /// Progress so far, loaded from the saved record; not catalogue content.
    int UCCurrent = 0;
    /// The sentence that tells the player how to unlock the ball.
    std::string UCDesc;

    bool IsUnlocked() const { return UCCurrent >= UCTotal; }
};

}  // namespace hoopfall
