#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/BallData.h"

namespace hoopfall {

/// The ball catalogue file (`balls.json`) read and checked: every ball with its unlock rule and
/// skin, and the balls of the four social missions.
struct BallCatalogue {
    /// Most balls a catalogue may hold: the shop pages and the save's lists are sized by it.
    static constexpr size_t kMaxBalls = 256;
    /// Largest unlock total: a price or a goal that fits every counter with room to spare.
    static constexpr int kMaxTotal = 1000000000;

    /// The balls in id order, without pictures (AvatarSprite is empty).
    std::vector<BallData> balls;
    /// Each ball's skin as the art reads it: {"base": text, "accent": text, "pattern": text}.
    std::vector<nlohmann::json> skins;
    /// The balls of the four social missions.
    std::vector<int> socialBallIDs;

    /// Reads `root`, the whole of `file`. Throws ContentError naming the file, the path and what
    /// is wrong.
    static BallCatalogue Read(const std::string& file, const nlohmann::ordered_json& root);
};

}  // namespace hoopfall
