/*
 * Converts the progress record to and from JSON and brings a loaded one in line with the
 * catalogue. FromJson checks only kinds and number ranges, since it does not know the ball count;
 * Repair must follow it before ball ids or progress entries are used as indexes.
 */
#include "progress/GameData.h"

#include <algorithm>

#include "progress/SavedJson.h"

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

bool GameData::FromJson(const std::string& text, GameData& out, std::string& error,
                        std::vector<std::string>* repairs) {
    std::vector<std::string> notes;
    SavedJson saved("GameData", notes);
    if (!saved.Parse(text, error)) return false;
    GameData d;
    d.Star = saved.Count("Star", 0);
    d.BestScore = saved.Count("BestScore", 0);
    d.BallID = saved.Count("BallID", 0);
    d.BallIDs = saved.Counts("BallIDs", {});
    d.BUCProgress = saved.Counts("BUCProgress", {});
    // Assigned only after the whole read, so a failed parse leaves the caller's record and its
    // notes untouched.
    out = std::move(d);
    if (repairs) repairs->insert(repairs->end(), notes.begin(), notes.end());
    return true;
}

void GameData::Repair(size_t ballCount, std::vector<std::string>& repairs) {
    const int count = static_cast<int>(ballCount);
    std::vector<int> owned;
    bool dropped = false;
    for (int id : BallIDs) {
        // With 30 balls, {3, 3, 99} is cut to {3}, keeping the first of each, and ball 0 is then
        // put in front: {0, 3}.
        if (id < 0 || id >= count || std::find(owned.begin(), owned.end(), id) != owned.end())
            dropped = true;
        else
            owned.push_back(id);
    }
    if (dropped) repairs.push_back("BallIDs held unknown or repeated balls");
    if (std::find(owned.begin(), owned.end(), 0) == owned.end()) {
        owned.insert(owned.begin(), 0);
        repairs.push_back("BallIDs lacked ball 0");
    }
    BallIDs = std::move(owned);
    // This test reads BallIDs, so it has to follow the assignment above; falling back to 0 works
    // because ball 0 is owned by now.
    if (!OwnsBall(BallID)) {
        repairs.push_back("BallID " + std::to_string(BallID) + " is not an owned ball");
        BallID = 0;
    }
    // A shorter list is a catalogue that grew since the save: the new balls start at 0.
    if (BUCProgress.size() > ballCount)
        repairs.push_back("BUCProgress had " + std::to_string(BUCProgress.size()) +
                          " entries for " + std::to_string(ballCount) + " balls");
    BUCProgress.resize(ballCount, 0);
}

}  // namespace hoopfall
