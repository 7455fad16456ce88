#include "progress/GameData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace hoopfall {

bool GameData::OwnsBall(int id) const {
    return std::find(BallIDs.begin(), BallIDs.end(), id) != BallIDs.end();
}

std::string GameData::ToJson() const {
    nlohmann::ordered_json j;
    j["Star"] = Star;
    j["BestScore"] = BestScore;
    j["BallID"] = BallID;
    j["BallIDs"] = BallIDs;
    j["BUCProgress"] = BUCProgress;
    return j.dump();
}

bool GameData::FromJson(const std::string& text, GameData& out, std::string& error) {
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) {
            error = "not a JSON object";
            return false;
        }
        GameData d;
        d.BallIDs.clear();
        d.Star = j.value("Star", 0);
        d.BestScore = j.value("BestScore", 0);
        d.BallID = j.value("BallID", 0);
        d.BallIDs = j.value("BallIDs", std::vector<int>{});
        d.BUCProgress = j.value("BUCProgress", std::vector<int>{});
        out = std::move(d);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace hoopfall
