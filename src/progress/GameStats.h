#pragma once

#include <string>

namespace hoopfall {

/// Lifetime counters that drive the milestone balls. Saved whole as JSON, keys in this order.
struct GameStats {
    int SwishCount = 0;
    int ContinueCount = 0;
    int GamePlayCount = 0;
    int TotalScore = 0;

    /// The record as compact JSON:
    /// {"SwishCount":0,"ContinueCount":0,"GamePlayCount":0,"TotalScore":0}.
    std::string ToJson() const;
    /// Reads a record by key; false (and `error` set) when the text is not such a record.
    static bool FromJson(const std::string& text, GameStats& out, std::string& error);
};

}  // namespace hoopfall
