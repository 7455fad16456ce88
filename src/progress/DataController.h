#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "progress/GameData.h"
#include "progress/GameStats.h"

namespace hoopfall {

/// Owns everything the game keeps on the device: the progress and statistics records, the
/// rate-prompt answers and the date of the last launch. Loads once, when created.
class DataController : public platform::Component {
  public:
    static DataController* Instance() { return instance_; }

    GameData Data;
    GameStats Stats;
    /// How often the player declined the rate prompt ("CancelRateUs").
    int RateCancel = 0;
    /// The player chose to rate the game ("RateUs" = 1).
    bool IsRated = false;
    /// The stored date text of the previous launch, as read at start; empty on the first.
    std::string LastLogin;

    /// Loads the records and flags and runs the daily rollover, repairing what the catalogue and
    /// the game do not allow (one log line names the repairs). The catalogue must exist.
    void LoadData();
    /// Stores `Data` as "GameData" and flushes the store.
    void SaveData();
    /// Stores `Stats` as "GameStats" and flushes the store.
    void SaveStats();
    /// Stores both records and every other pending value in one flush: the end of a run is kept
    /// whole or not at all.
    void SaveAll();

    void Awake() override;
    void OnDestroy() override;

  private:
    void LoadGameData(std::vector<std::string>& repairs);
    void LoadGameStats(std::vector<std::string>& repairs);
    void RunDailyRollover(std::vector<std::string>& repairs);

    static inline DataController* instance_ = nullptr;
};

}  // namespace hoopfall
