/*
 * Deals the prize board from random draws and maintains the list of balls it may offer. The list
 * is meant to be refreshed first and then passed to Deal, which hands out at most one of its balls
 * and fills the other slots with stars.
 */
#include "rewards/SpinDeal.h"

#include <algorithm>

#include "platform/Random.h"
#include "progress/BallData.h"
#include "progress/GameData.h"

namespace hoopfall {

int SpinDeal::StarsForDraw(int c) {
    struct Band {
        int below;
        int stars;
    };
    static constexpr Band kBands[] = {{15, 5},  {30, 10}, {50, 15}, {65, 25}, {80, 35},
                                      {88, 45}, {93, 50}, {95, 60}, {98, 75}, {100, 80}};
    // The first band above the draw wins: 14 gives 5 stars, 15 gives 10 and 99 gives 80.
    for (const Band& band : kBands)
        if (c < band.below) return band.stars;
    return 80;
}

std::array<SpinItemData, SpinDeal::kSlots> SpinDeal::Deal(const std::vector<int>& spinnableBalls) {
    std::array<SpinItemData, kSlots> deal{};
    bool ballDealt = false;
    for (SpinItemData& slot : deal) {
        const int a = platform::Random::Range(0, 100);
        // After one ball, or with none left to win, a high draw also gives stars.
        if (!ballDealt && a >= kBallThreshold && !spinnableBalls.empty()) {
            const int pick = platform::Random::Range(0, static_cast<int>(spinnableBalls.size()));
            slot = {spinnableBalls[static_cast<size_t>(pick)], 0};
            ballDealt = true;
        } else {
            slot = {-1, StarsForDraw(platform::Random::Range(0, 100))};
        }
    }
    return deal;
}

void SpinDeal::RefreshRewardableBalls(std::optional<std::vector<int>>& list,
                                      const std::vector<BallData>& catalogue,
                                      const GameData& data) {
    // An emptied list still counts as created, so it is not rebuilt from the catalogue.
    if (!list) {
        list.emplace();
        for (const BallData& ball : catalogue)
            if (ball.UnlockBy == UnlockConditions::Spin) list->push_back(ball.ID);
    }
    std::erase_if(*list, [&](int id) { return data.OwnsBall(id); });
}

}  // namespace hoopfall
