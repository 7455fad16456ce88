#pragma once

#include <string>
#include <vector>

namespace hoopfall {

/// The progress record: stars, best score, the selected and owned balls, unlock progress.
/// Saved whole as JSON with the field names as keys, in this order.
struct GameData {
    int Star = 0;
    int BestScore = 0;
    int BallID = 0;
    /// Balls owned through milestones, the daily bonus, the prize board, stars and missions.
    std::vector<int> BallIDs{0};
    /// Unlock progress of every ball, indexed by ball id.
    std::vector<int> BUCProgress;

    bool OwnsBall(int id) const;
    /// The record as compact JSON:
    /// {"Star":0,"BestScore":0,"BallID":0,"BallIDs":[0],"BUCProgress":[…]}.
    std::string ToJson() const;
    /// Reads a record by key; false (and `error` set) when the text is not such a record. A field
    /// of the wrong kind keeps its default and a number is held to 0…the largest int; each such
    /// change is added to `repairs`.
    static bool FromJson(const std::string& text, GameData& out, std::string& error,
                         std::vector<std::string>* repairs = nullptr);
    /// Brings the record within what a catalogue of `ballCount` balls allows: ball 0 and only
    /// catalogue balls owned, each once; the selected ball owned; one progress entry per ball.
    /// Adds a note per change to `repairs` (new balls of a grown catalogue are no repair).
    void Repair(size_t ballCount, std::vector<std::string>& repairs);
};

}  // namespace hoopfall
