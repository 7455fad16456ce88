#pragma once

#include <string>

#include "platform/Calendar.h"

namespace hoopfall {

struct GameData;

/// The rules of the seven-day daily bonus: what each day gives, which day is offered, and
/// whether the calendar is set up at all on this launch.
class DailyCalendar {
  public:
    static constexpr int kDays = 7;
    /// The two days that give a ball (while it is not owned) and the stars they give instead.
    static constexpr int kThirdDay = 2;
    static constexpr int kSeventhDay = 6;

    /// The reward of cell `day` (0 to 6): a number of stars, or the id of a daily-login ball
    /// (13, 19) while the player does not own it; 0 for any other cell.
    static int GetDayReward(int day, const GameData& data);
    /// Whether cell `index` gives stars (every cell but the two ball days once the ball is owned).
    static bool IsRewardStar(int index, const GameData& data);
    /// The cell offered on this launch: the day after the stored calendar day (−1 when none).
    static int TodayIndex(int loginDay);
    /// Whether the calendar is set up: no previous launch, or at least one whole day since it.
    /// A date that cannot be read counts as a new day, as the save loader treats it.
    static bool IsNewDay(const std::string& lastLogin, const platform::Date& today);
};

}  // namespace hoopfall
