#pragma once

#include <string>
#include <vector>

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
    /// Reads a record by key; false (and `error` set) when the text is not such a record. A field
    /// of the wrong kind keeps its default and a number is held to 0…the largest int; each such
    /// change is added to `repairs`.
    static bool FromJson(const std::string& text, GameStats& out, std::string& error,
                         std::vector<std::string>* repairs = nullptr);
};

}  // namespace hoopfall
