#pragma once

#include <optional>
#include <string_view>

namespace hoopfall {

/// How a ball of the catalogue is unlocked.
enum class UnlockConditions {
    Star = 0,         ///< bought in the ball shop for UCTotal stars
    VideoReward = 1,  ///< UCTotal rewarded videos watched in the shop
    Mission = 2,      ///< a play milestone or a social mission
    DailyLogin = 3,   ///< the daily bonus calendar
    Spin = 4,         ///< the prize board
};

/// The condition's name as content files and the state snapshot write it.
std::string_view UnlockConditionsName(UnlockConditions condition);
/// Reads a condition name ("Star", "VideoReward", …); nothing for an unknown name.
std::optional<UnlockConditions> ParseUnlockConditions(std::string_view name);

}  // namespace hoopfall
