#pragma once

#include <array>
#include <optional>
#include <vector>

#include "rewards/SpinItemData.h"

namespace hoopfall {

struct BallData;
struct GameData;

/// The prize board's deal: four prizes, star amounts from a fixed table and at most one ball
/// from those that can still be won there.
class SpinDeal {
  public:
    static constexpr int kSlots = 4;
    /// A slot becomes the ball slot when its draw in [0, 100) is at least this (35 %).
    static constexpr int kBallThreshold = 65;

    /// The stars of a star prize for a draw `c` in [0, 100).
    static int StarsForDraw(int c);
    /// Deals the four prizes, slot 0 first, with the game's random generator.
    static std::array<SpinItemData, kSlots> Deal(const std::vector<int>& spinnableBalls);
    /// Creates the list of balls won only here on first use (catalogue order), then drops every
    /// ball the player owns. The list only shrinks afterwards.
    static void RefreshRewardableBalls(std::optional<std::vector<int>>& list,
                                       const std::vector<BallData>& catalogue,
                                       const GameData& data);
};

}  // namespace hoopfall
