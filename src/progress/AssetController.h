#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progress/BallData.h"

namespace hoopfall {

/// Holds the ball catalogue and applies its unlock rules.
class AssetController : public platform::Component {
  public:
    static AssetController* Instance() { return instance_; }

    /// The catalogue, ordered by id.
    std::vector<BallData> ListBallData;
    /// The balls' pictures by id, where a ball is shown as a prize.
    std::vector<std::shared_ptr<platform::Sprite>> BallSprites;

    /// Ball ids that the rules of the game treat specially.
    static constexpr int kTotalScoreBall = 12;
    static constexpr int kDailyThirdDayBall = 13;
    static constexpr int kContinueBall = 15;
    static constexpr int kDailySeventhDayBall = 19;
    static constexpr int kGamesPlayedBall = 23;
    static constexpr int kBestScoreBall = 25;
    static constexpr int kSwishBall = 26;

    /// Reports progress for ball `id`; progress never goes down.
    void UpdateBallUC(int id, int current);
    /// Unlocks ball `id`: its progress becomes its total (or stays, when already higher).
    void UnlockBall(int id);
    /// Whether `id` is a position in the catalogue.
    bool Contains(int id) const { return id >= 0 && id < static_cast<int>(ListBallData.size()); }

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline AssetController* instance_ = nullptr;
};

}  // namespace hoopfall
