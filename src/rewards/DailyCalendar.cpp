/*
 * Works out which cell of the seven-day bonus is due and what a cell gives, from the save and
 * dates handed in. It keeps no state, so the answers follow the save as soon as it changes.
 */
#include "rewards/DailyCalendar.h"

#include "progress/AssetController.h"
#include "progress/GameData.h"

namespace hoopfall {

int DailyCalendar::GetDayReward(int day, const GameData& data) {
    switch (day) {
        case 0:
            return 50;
        case 1:
            return 75;
        case 2:
            return data.OwnsBall(AssetController::kDailyThirdDayBall)
                       ? 75
                       : AssetController::kDailyThirdDayBall;
        case 3:
            return 100;
        case 4:
            return 150;
        case 5:
            return 200;
        case 6:
            return data.OwnsBall(AssetController::kDailySeventhDayBall)
                       ? 200
                       : AssetController::kDailySeventhDayBall;
        default:
            return 0;
    }
}

bool DailyCalendar::IsRewardStar(int index, const GameData& data) {
    // GetDayReward returns 75 here only once the ball is owned, so comparing with the fallback
    // amount tells stars from a ball id.
    if (index == kThirdDay) return GetDayReward(index, data) == 75;
    if (index == kSeventhDay) return GetDayReward(index, data) == 200;
    return true;
}

int DailyCalendar::TodayIndex(int loginDay) {
    // A stored day of −1 gives cell 0 and 6 wraps to 0; the second modulo lifts a negative
    // remainder, so −9 gives 6.
    return ((loginDay + 1) % kDays + kDays) % kDays;
}

bool DailyCalendar::IsNewDay(const std::string& lastLogin, const platform::Date& today) {
    if (lastLogin.empty()) return true;
    const std::optional<platform::Date> last = platform::Date::Parse(lastLogin);
    return !last || platform::Date::DaysBetween(*last, today) >= 1;
}

}  // namespace hoopfall
