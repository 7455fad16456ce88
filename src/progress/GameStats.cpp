/*
 * Writes the four lifetime counters as JSON and reads them back through SavedJson, which supplies
 * defaults and holds numbers in range. The keys must match in both directions, since an absent key
 * reads as 0 without a note.
 */
#include "progress/GameStats.h"

#include "progress/SavedJson.h"

namespace hoopfall {

std::string GameStats::ToJson() const {
    nlohmann::ordered_json j;
    j["SwishCount"] = SwishCount;
    j["ContinueCount"] = ContinueCount;
    j["GamePlayCount"] = GamePlayCount;
    j["TotalScore"] = TotalScore;
    return j.dump();
}

bool GameStats::FromJson(const std::string& text, GameStats& out, std::string& error,
                         std::vector<std::string>* repairs) {
    std::vector<std::string> notes;
    SavedJson saved("GameStats", notes);
    if (!saved.Parse(text, error)) return false;
    GameStats s;
    s.SwishCount = saved.Count("SwishCount", 0);
    s.ContinueCount = saved.Count("ContinueCount", 0);
    s.GamePlayCount = saved.Count("GamePlayCount", 0);
    s.TotalScore = saved.Count("TotalScore", 0);
    out = s;
    if (repairs) repairs->insert(repairs->end(), notes.begin(), notes.end());
    return true;
}

}  // namespace hoopfall
