/*
 * Turns the parsed ball file into a BallCatalogue and stops at the first entry that breaks a rule.
 * Read first builds the balls and skins in one pass, then checks the milestone, daily and social
 * balls against the finished list, so those checks must stay after the loop. JsonReader objects
 * carry the path of the value being read, which puts the exact place into each error. Fail has to
 * throw, because the code after it uses the pointers and values it has just tested.
 */
#include "content/BallCatalogue.h"

#include "content/JsonReader.h"
#include "progress/AssetController.h"

namespace hoopfall {

using nlohmann::ordered_json;

namespace {

constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxDescBytes = 512;
constexpr size_t kMaxSkinTextBytes = 32;

// A missing skin gives an empty object, and a missing key is left out instead of being filled in.
// Keys other than the three are not copied.
nlohmann::json ReadSkin(const ordered_json& entry, const JsonReader& at) {
    nlohmann::json skin = nlohmann::json::object();
    const ordered_json* found = JsonReader::Find(entry, "skin");
    if (!found) return skin;
    const JsonReader where = at.Key("skin");
    where.Object(*found, "an object with base, accent and pattern");
    for (const char* key : {"base", "accent", "pattern"})
        if (const ordered_json* value = JsonReader::Find(*found, key))
            skin[key] = where.Key(key).Text(*value, kMaxSkinTextBytes);
    return skin;
}

}  // namespace

BallCatalogue BallCatalogue::Read(const std::string& file, const ordered_json& root) {
    const JsonReader top(file);
    top.Object(root, "an object with the list \"balls\"");
    const ordered_json* list = JsonReader::Find(root, "balls");
    const JsonReader at = top.Key("balls");
    if (!list) at.Fail("must be a list of balls");
    at.List(*list, kMaxBalls, "a list of balls");
    BallCatalogue catalogue;
    for (size_t i = 0; i < list->size(); ++i) {
        const ordered_json& entry = (*list)[i];
        const JsonReader ball = at.Index(i);
        ball.Object(entry);
        // Ids must equal list positions because balls and skins are indexed by id. The full 64-bit
        // range is allowed in the read so that a wrong whole number, such as 7 at position 3, gets
        // the message about its position. A value written as 3.0 is not an integer to the parser
        // and is refused.
        const ordered_json* id = JsonReader::Find(entry, "id");
        if (!id || !id->is_number_integer() ||
            ball.Key("id").Int64(*id, INT64_MIN, INT64_MAX) != static_cast<std::int64_t>(i))
            ball.Key("id").Fail("must be " + std::to_string(i) +
                                ", the ball's position in the list");
        const ordered_json* by = JsonReader::Find(entry, "unlockBy");
        // A missing, non-text or unknown rule ends up as nullopt, so one message covers all three.
        const std::optional<UnlockConditions> condition =
            by && by->is_string() ? ParseUnlockConditions(by->get<std::string>()) : std::nullopt;
        if (!condition)
            ball.Key("unlockBy").Fail("must be Star, VideoReward, Mission, DailyLogin or Spin");
        const ordered_json* total = JsonReader::Find(entry, "total");
        if (!total) ball.Key("total").Fail("must be a whole number of 0 or more");
        BallData data;
        data.ID = static_cast<int>(i);
        data.UnlockBy = *condition;
        data.UCTotal = ball.Key("total").Int(*total, 0, kMaxTotal);
        if (const ordered_json* desc = JsonReader::Find(entry, "desc"))
            data.UCDesc = ball.Key("desc").Text(*desc, kMaxDescBytes);
        // The name is checked but not stored in the catalogue.
        if (const ordered_json* name = JsonReader::Find(entry, "name"))
            ball.Key("name").Text(*name, kMaxNameBytes);
        catalogue.balls.push_back(std::move(data));
        // Both lists grow together, so one index serves a ball and its skin.
        catalogue.skins.push_back(ReadSkin(entry, ball));
    }

    auto contains = [&](int id) {
        return id >= 0 && id < static_cast<int>(catalogue.balls.size());
    };
    struct Milestone {
        int id;
        int total;
    };
    // These balls unlock at fixed goals, and the file's total has to agree: a kContinueBall entry
    // with total 25 fails because 20 is required. Existence is tested first, since the id is then
    // used as an index.
    for (Milestone m : {Milestone{AssetController::kTotalScoreBall, 5000},
                        {AssetController::kContinueBall, 20},
                        {AssetController::kGamesPlayedBall, 50},
                        {AssetController::kBestScoreBall, 100},
                        {AssetController::kSwishBall, 50}}) {
        if (!contains(m.id)) at.Fail("needs ball " + std::to_string(m.id));
        if (catalogue.balls[static_cast<size_t>(m.id)].UCTotal != m.total)
            at.Index(static_cast<size_t>(m.id))
                .Key("total")
                .Fail("must be " + std::to_string(m.total) + ", the milestone it unlocks at");
    }
    // Only the presence of these two is required; their totals are free.
    for (int id : {AssetController::kDailyThirdDayBall, AssetController::kDailySeventhDayBall})
        if (!contains(id)) at.Fail("needs ball " + std::to_string(id));
    if (catalogue.balls.empty() || catalogue.balls[0].UCTotal != 0)
        top.At("balls[0].total").Fail("must be 0: ball 0 is the free starting ball");

    const ordered_json* social = JsonReader::Find(root, "socialBallID");
    const JsonReader socialAt = top.Key("socialBallID");
    if (!social || !social->is_array() || social->size() != 4)
        socialAt.Fail("must be a list of the four social missions' ball ids");
    for (size_t i = 0; i < 4; ++i) {
        const JsonReader item = socialAt.Index(i);
        const ordered_json& id = (*social)[i];
        // The integer test comes first so that other types get this message. Int allows up to 256,
        // and contains then narrows that to the real list: with 40 balls, id 40 passes Int and
        // fails here.
        if (!id.is_number_integer() || !contains(item.Int(id, 0, static_cast<int>(kMaxBalls))))
            item.Fail("must be the id of a ball in the list");
        const int value = id.get<int>();
        if (catalogue.balls[static_cast<size_t>(value)].UnlockBy != UnlockConditions::Mission)
            item.Fail("must be a ball unlocked by a mission");
        catalogue.socialBallIDs.push_back(value);
    }
    return catalogue;
}

}  // namespace hoopfall
