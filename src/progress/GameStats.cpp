#include "progress/GameStats.h"

#include <nlohmann/json.hpp>

namespace hoopfall {

std::string GameStats::ToJson() const {
    nlohmann::ordered_json j;
    j["SwishCount"] = SwishCount;
    j["ContinueCount"] = ContinueCount;
    j["GamePlayCount"] = GamePlayCount;
    j["TotalScore"] = TotalScore;
    return j.dump();
}

bool GameStats::FromJson(const std::string& text, GameStats& out, std::string& error) {
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) {
            error = "not a JSON object";
            return false;
        }
        GameStats s;
        s.SwishCount = j.value("SwishCount", 0);
        s.ContinueCount = j.value("ContinueCount", 0);
        s.GamePlayCount = j.value("GamePlayCount", 0);
        s.TotalScore = j.value("TotalScore", 0);
        out = s;
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace hoopfall
