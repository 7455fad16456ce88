#include "progress/DataController.h"

#include "platform/Calendar.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/AssetController.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using platform::PlayerPrefs;

void DataController::Awake() {
    instance_ = this;
    LoadData();
}

void DataController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DataController::LoadData() {
    LoadGameData();
    LoadGameStats();
    RateCancel = PlayerPrefs::GetInt("CancelRateUs", 0);
    IsRated = PlayerPrefs::GetInt("RateUs", 0) == 1;
    GlobalManager::IsTutDone = PlayerPrefs::GetInt("TutDone", 0) == 1;
    GlobalManager::IsVibrationOn = PlayerPrefs::GetInt("IsVibrationOn", 1) == 1;
    GlobalManager::IsSoundOn = PlayerPrefs::GetInt("IsSoundOn", 1) == 1;
    GlobalManager::LoginDay = PlayerPrefs::GetInt("LoginDay", -1);
    LastLogin = PlayerPrefs::GetString("LastLogin", "");
    RunDailyRollover();
}

void DataController::LoadGameData() {
    AssetController* catalogue = AssetController::Instance();
    const size_t count = catalogue ? catalogue->ListBallData.size() : 0;
    std::string text = PlayerPrefs::GetString("GameData", "");
    std::string error;
    if (!text.empty() && !GameData::FromJson(text, Data, error)) {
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
    if (Data.BUCProgress.size() < count) {
        platform::Log::Info("GameData progress has " + std::to_string(Data.BUCProgress.size()) +
                            " entries for " + std::to_string(count) +
                            " balls; the new balls start at 0");
        Data.BUCProgress.resize(count, 0);
    }
    for (size_t i = 0; i < count; ++i) catalogue->ListBallData[i].UCCurrent = Data.BUCProgress[i];
}

void DataController::LoadGameStats() {
    std::string text = PlayerPrefs::GetString("GameStats", "");
    std::string error;
    if (!text.empty() && !GameStats::FromJson(text, Stats, error)) {
        PlayerPrefs::SetString("GameStatsUnreadable", text);
        platform::Log::Warning("GameStats could not be read (" + error +
                               "); starting fresh statistics");
        text.clear();
    }
    if (text.empty()) Stats = GameStats{};
}

void DataController::RunDailyRollover() {
    const platform::Date today = platform::Calendar::Today();
    // Every launch decides afresh; the flag is the process's and outlives an earlier game.
    GlobalManager::IsDailyShown = false;
    if (!LastLogin.empty()) {
        std::optional<platform::Date> last = platform::Date::Parse(LastLogin);
        if (!last) {
            platform::Log::Warning("LastLogin \"" + LastLogin +
                                   "\" is not a date; treating today as a new day");
        } else if (platform::Date::DaysBetween(*last, today) <= 0) {
            GlobalManager::IsDailyShown = true;
            return;
        }
        PlayerPrefs::SetInt("LoginDay", ((GlobalManager::LoginDay + 1) % 7 + 7) % 7);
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

}  // namespace hoopfall
