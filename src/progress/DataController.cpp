/*
 * Moves the saved values between the key-value store and the running game. Awake runs the load:
 * both JSON records are read and repaired, then the flags, then the daily rollover, which needs
 * the login values read just before it. AssetController must be awake by then, because its ball
 * count sizes the progress list and its entries receive the loaded progress. Repairs gather in one
 * list through these steps and end in a single warning.
 */
#include "progress/DataController.h"

#include "platform/Calendar.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/AssetController.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using platform::PlayerPrefs;

namespace {

/// Whether what follows the date in `text` is nothing or a time of day, as " 23:59:59".
bool EndsAsADate(std::string_view text) {
    if (text.size() == 10) return true;
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    auto field = [&](size_t at, int max) {
        const char a = text[at], b = text[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        return (a - '0') * 10 + (b - '0') <= max;
    };
    // In " 23:59:59" the hour starts at 11, the minute at 14 and the second at 17, counted from
    // the start of the date; 24:00:00 fails because 24 is above 23.
    return field(11, 23) && field(14, 59) && field(17, 59);
}

std::string Joined(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
    return text;
}

}  // namespace

void DataController::Awake() {
    instance_ = this;
    LoadData();
}

void DataController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DataController::LoadData() {
    std::vector<std::string> repairs;
    LoadGameData(repairs);
    LoadGameStats(repairs);
    RateCancel = std::max(0, PlayerPrefs::GetInt("CancelRateUs", 0));
    IsRated = PlayerPrefs::GetInt("RateUs", 0) == 1;
    GlobalManager::IsTutDone = PlayerPrefs::GetInt("TutDone", 0) == 1;
    // Vibration and sound default to 1, so a store without these keys starts with both on; a value
    // other than 1 is read as off.
    GlobalManager::IsVibrationOn = PlayerPrefs::GetInt("IsVibrationOn", 1) == 1;
    GlobalManager::IsSoundOn = PlayerPrefs::GetInt("IsSoundOn", 1) == 1;
    GlobalManager::LoginDay = PlayerPrefs::GetInt("LoginDay", -1);
    // Besides 0 to 6 only -1, the value for an absent key, passes. The rollover's remainder relies
    // on this: -5 would give -4, which is not a day.
    if (GlobalManager::LoginDay < -1 || GlobalManager::LoginDay > 6) {
        repairs.push_back("LoginDay " + std::to_string(GlobalManager::LoginDay) +
                          " is no day of the week");
        GlobalManager::LoginDay = -1;
        PlayerPrefs::SetInt("LoginDay", -1);
    }
    LastLogin = PlayerPrefs::GetString("LastLogin", "");
    RunDailyRollover(repairs);
    // The repaired records are what the game goes on with; they reach the file at the next save.
    if (!repairs.empty()) platform::Log::Warning("save data repaired: " + Joined(repairs));
}

void DataController::LoadGameData(std::vector<std::string>& repairs) {
    AssetController* catalogue = AssetController::Instance();
    const size_t count = catalogue ? catalogue->ListBallData.size() : 0;
    std::string text = PlayerPrefs::GetString("GameData", "");
    std::string error;
    // A failed read leaves Data as it was and sends the load on to the fresh-record branch below,
    // by way of the cleared text.
    if (!text.empty() && !GameData::FromJson(text, Data, error, &repairs)) {
        // Keep the unreadable text for support instead of overwriting it with the next save.
        PlayerPrefs::SetString("GameDataUnreadable", text);
        platform::Log::Warning("GameData could not be read (" + error +
                               "); starting a fresh progress record");
        text.clear();
    }
    if (text.empty()) {
        Data = GameData{};
        Data.BUCProgress.assign(count, 0);
        return;
    }
    if (Data.BUCProgress.size() < count)
        platform::Log::Info("GameData progress has " + std::to_string(Data.BUCProgress.size()) +
                            " entries for " + std::to_string(count) +
                            " balls; the new balls start at 0");
    // Repair brings the list to exactly count entries, which is what makes the index in the next
    // loop valid.
    Data.Repair(count, repairs);
    for (size_t i = 0; i < count; ++i) catalogue->ListBallData[i].UCCurrent = Data.BUCProgress[i];
}

void DataController::LoadGameStats(std::vector<std::string>& repairs) {
    std::string text = PlayerPrefs::GetString("GameStats", "");
    std::string error;
    if (!text.empty() && !GameStats::FromJson(text, Stats, error, &repairs)) {
        PlayerPrefs::SetString("GameStatsUnreadable", text);
        platform::Log::Warning("GameStats could not be read (" + error +
                               "); starting fresh statistics");
        text.clear();
    }
    if (text.empty()) Stats = GameStats{};
}

void DataController::RunDailyRollover(std::vector<std::string>& repairs) {
    const platform::Date today = platform::Calendar::Today();
    // Every launch decides afresh; the flag is the process's and outlives an earlier game.
    GlobalManager::IsDailyShown = false;
    if (!LastLogin.empty()) {
        std::optional<platform::Date> last = platform::Date::Parse(LastLogin);
        // Only a date and a time of day make a date: "2026-12-24 00:00:00 junk" does not.
        if (last && !EndsAsADate(LastLogin)) last.reset();
        if (!last) {
            platform::Log::Warning("LastLogin \"" + LastLogin +
                                   "\" is not a date; treating today as a new day");
        } else {
            const int days = platform::Date::DaysBetween(*last, today);
            // On the same day the daily bonus counts as shown and nothing is written, so a second
            // launch leaves LoginDay alone.
            if (days <= 0) {
                GlobalManager::IsDailyShown = true;
                // A date ahead of the clock would lock the daily bonus until that day comes.
                if (days < 0) {
                    repairs.push_back("LastLogin \"" + LastLogin + "\" lies in the future");
                    // Only the stored date changes; the LastLogin member keeps the text as read,
                    // and the next calendar day counts as new again.
                    PlayerPrefs::SetString("LastLogin", today.ToText());
                }
                return;
            }
        }
        // Runs for a later day and for an unreadable date alike: -1 becomes 0, 2 becomes 3 and 6
        // wraps to 0.
        PlayerPrefs::SetInt("LoginDay", (GlobalManager::LoginDay + 1) % 7);
    }
    PlayerPrefs::SetString("LastLogin", today.ToText());
}

void DataController::SaveData() {
    PlayerPrefs::SetString("GameData", Data.ToJson());
    PlayerPrefs::Save();
}

void DataController::SaveStats() {
    PlayerPrefs::SetString("GameStats", Stats.ToJson());
    PlayerPrefs::Save();
}

void DataController::SaveAll() {
    PlayerPrefs::SetString("GameStats", Stats.ToJson());
    PlayerPrefs::SetString("GameData", Data.ToJson());
    PlayerPrefs::Save();
}

}  // namespace hoopfall
