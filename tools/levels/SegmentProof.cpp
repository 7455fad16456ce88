/*
 * Proves a segment in shares and gathers the outcome as JSON. Cut divides the entries of each
 * orientation into ranges, Play searches one range and returns a row, and Join merges the rows;
 * Run does all three in turn. Cut and Play each build the entry list anew and share only indices,
 * so `entriesOf` must give the same list in the same order every time. ProofTally then sums up
 * finished rows.
 */
#include "levels/SegmentProof.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "levels/SegmentCensus.h"
#include "levels/SegmentPicture.h"
#include "levels/SegmentWorld.h"
#include "platform/ObjectTemplate.h"

namespace hoopfall::levels {

using nlohmann::json;

namespace {

/// Exit states a segment hands on.
constexpr size_t kExitsKept = 8;

// A flat array read by position: the hop side comes before the spin, unlike the order of the
// struct's fields.
json ExitJson(const ExitState& e) {
    return {e.position.x, e.position.y, e.velocity.x, e.velocity.y, e.hopSide, e.angularVelocity};
}

}  // namespace

json SegmentProof::Run(int index, const platform::ObjectTemplate& segment, bool flippable,
                       const Settings& settings, const EntriesOf& entriesOf) {
    std::vector<json> shares;
    for (const Share& share : Cut(segment, flippable, entriesOf, 1))
        shares.push_back(Play(index, segment, settings, entriesOf, share));
    return Join(segment, settings, std::move(shares));
}

// Shares are spread over the orientations, rounding up: 5 parts of a flippable segment ask for 3
// in each, so up to 6 come back.
std::vector<SegmentProof::Share> SegmentProof::Cut(const platform::ObjectTemplate& segment,
                                                   bool flippable, const EntriesOf& entriesOf,
                                                   int parts) {
    float period = 0.0f;
    {
        // The period is taken from the unmirrored copy for both orientations, as Play does, so
        // both hand `entriesOf` the same value. The inner scope ends this world before the next is
        // built.
        SegmentWorld census(segment, false);
        period = EntryPlan::CyclePeriod(census.root());
    }
    const int orientations = flippable ? 2 : 1;
    const int each = std::max(1, (parts + orientations - 1) / orientations);
    std::vector<Share> shares;
    for (bool mirrored : {false, true}) {
        if (mirrored && !flippable) continue;
        int count = 0;
        {
            SegmentWorld world(segment, mirrored);
            count = static_cast<int>(entriesOf(world, period).size());
        }
        // Never more shares than entries, but at least one: an orientation without entries still
        // gets a share with a count of 0.
        const int k = std::clamp(each, 1, std::max(1, count));
        for (int i = 0; i < k; ++i) {
            // Each range ends where the next begins, so no entry is lost or played twice: 10
            // entries in 3 shares start at 0, 3 and 6 and hold 3, 3 and 4.
            const int first = i * count / k;
            shares.push_back({mirrored, first, (i + 1) * count / k - first});
        }
    }
    return shares;
}

json SegmentProof::Play(int index, const platform::ObjectTemplate& segment,
                        const Settings& settings, const EntriesOf& entriesOf, const Share& share) {
    const auto started = std::chrono::steady_clock::now();
    json row = {{"index", index}};
    float period = 0.0f;
    {
        SegmentWorld census(segment, false);
        row["pieces"] = DescribePieces(CountPieces(census.root()));
        period = EntryPlan::CyclePeriod(census.root());
    }
    row["period"] = period;
    // The margin's limits replace the search's own, so the search already steers by the clearance,
    // tap gap and sideways spread that MarginRule will demand.
    LevelSearch::Settings searchSettings = settings.search;
    searchSettings.clearance = settings.margin.clearance;
    searchSettings.minTapGapFrames = settings.margin.minTapGapFrames;
    searchSettings.spread = settings.margin.entryShift;
    const LevelSearch search(segment, searchSettings);
    std::vector<Entry> list;
    {
        SegmentWorld world(segment, share.mirrored);
        list = entriesOf(world, period);
    }
    // Limits the share to the list as built here: a negative start becomes 0, and a start past the
    // end gives an empty range instead of an invalid iterator.
    const auto from = static_cast<std::ptrdiff_t>(
        std::clamp<size_t>(static_cast<size_t>(std::max(0, share.first)), 0, list.size()));
    const auto to = static_cast<std::ptrdiff_t>(std::min(
        list.size(), static_cast<size_t>(from) + static_cast<size_t>(std::max(0, share.count))));
    list = std::vector<Entry>(list.begin() + from, list.begin() + to);
    const MarginRule margin(search, share.mirrored, settings.margin);
    // The margin rule has the last word on each replay that held; when it refuses one, the search
    // goes on to its next candidate.
    const std::vector<EntryResult> results =
        search.Run(share.mirrored, list,
                   [&margin](const Entry& e, EntryResult& r) { return margin.Holds(e, r); });
    json entries = json::array();
    json exits = json::array();
    for (const EntryResult& r : results) {
        json e = {{"entry", r.entry.name}, {"mirrored", share.mirrored}, {"passed", r.solved}};
        if (r.solved) {
            e["taps"] = r.taps;
            e["frames"] = r.frames;
            // With nothing deadly in the segment the clearance is the largest float. The key is
            // then left out, and ProofTally::Add tests for it.
            if (r.clearance < 1e8f) e["clearance"] = r.clearance;
            e["gap"] = r.shortestGap;
            exits.push_back(ExitJson(r.exit));
        } else {
            e["failure"] = r.failure;
        }
        entries.push_back(e);
    }
    // Join draws the unmirrored segment, so only an unmirrored share offers a path, that of its
    // first solved entry.
    if (!settings.picture.empty() && !share.mirrored) {
        json path = json::array();
        for (const EntryResult& r : results)
            if (r.solved) {
                for (const platform::Vector2& p : r.path) path.push_back({p.x, p.y});
                break;
            }
        row["path"] = path;
    }
    row["mirrored"] = share.mirrored;
    row["first"] = from;
    row["entries"] = entries;
    row["allExits"] = exits;
    row["seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return row;
}

json SegmentProof::Join(const platform::ObjectTemplate& segment, const Settings& settings,
                        std::vector<json> shares) {
    // Unmirrored first, each orientation's entries in their order: as one run plays them.
    std::stable_sort(shares.begin(), shares.end(), [](const json& a, const json& b) {
        return std::make_pair(a.value("mirrored", false), a.value("first", 0)) <
               std::make_pair(b.value("mirrored", false), b.value("first", 0));
    });
    json row = json::object();
    json entries = json::array();
    json exits = json::array();
    double seconds = 0.0;
    for (const json& share : shares) {
        // One failed share stands for the whole segment: its row is returned as it is, without the
        // other shares' results or a picture.
        if (share.contains("error")) return share;
        row["index"] = share["index"];
        row["pieces"] = share["pieces"];
        row["period"] = share["period"];
        for (const json& e : share["entries"]) entries.push_back(e);
        for (const json& e : share["allExits"]) exits.push_back(e);
        // Adds up the time spent in each share, which exceeds the time on the clock when shares
        // run side by side.
        seconds += share["seconds"].get<double>();
    }
    if (!settings.picture.empty()) {
        std::vector<platform::Vector2> path;
        for (const json& share : shares)
            if (share.contains("path") && path.empty())
                for (const json& p : share["path"])
                    path.push_back({p[0].get<float>(), p[1].get<float>()});
        // The second round's rows seldom bring a path: they keep the first round's picture.
        const bool drawn = std::ifstream(settings.picture).good();
        // Draws when there is a path, or when no file exists yet, in which case the picture has no
        // trail. A failed drawing is only reported and leaves the row intact.
        if ((!path.empty() || !drawn) && !DrawSegment(segment, false, path, settings.picture))
            std::fprintf(stderr, "hoopfall-levels: could not write %s\n", settings.picture.c_str());
    }
    json kept = json::array();
    // Picks exits evenly across the whole list instead of the first eight: 20 exits give indices
    // 0, 2, 5, 7, 10, 12, 15 and 17. With fewer than eight some repeat, so the result holds eight
    // or, without exits, none.
    for (size_t k = 0; k < kExitsKept && !exits.empty(); ++k)
        kept.push_back(exits[k * exits.size() / kExitsKept]);
    row["entries"] = entries;
    row["exits"] = kept;
    row["seconds"] = seconds;
    return row;
}

// Works on a copy because nth_element reorders its input. An even count takes the upper of the two
// middle values: 60, 120, 180 and 240 frames give 180, or 3 seconds at 60 frames a second.
double ProofTally::MedianPlaySeconds() const {
    if (playFrames.empty()) return 0.0;
    std::vector<int> sorted = playFrames;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle / 60.0;
}

// Adds one joined row to the running totals. An error row sets only `error` and leaves the numbers
// alone; a failed entry counts in `entries` and gets a line, but does not touch the extremes or
// the median.
void ProofTally::Add(const json& row, bool details) {
    if (row.contains("error")) {
        error = row["error"].get<std::string>();
        return;
    }
    pieces = row["pieces"].get<std::string>();
    seconds += row["seconds"].get<double>();
    for (const json& e : row["entries"]) {
        ++entries;
        const std::string name =
            e["entry"].get<std::string>() + (e["mirrored"].get<bool>() ? " mirrored" : "");
        if (!e["passed"].get<bool>()) {
            lines.push_back(name + ": " + e["failure"].get<std::string>());
            continue;
        }
        ++passed;
        if (e.contains("clearance")) worst = std::min(worst, e["clearance"].get<float>());
        // With fewer than two taps the recorded gap is 0, which would pull the minimum down to 0
        // though no two taps were ever close.
        if (e["taps"].size() > 1) gap = std::min(gap, e["gap"].get<float>());
        taps = std::max(taps, static_cast<int>(e["taps"].size()));
        playFrames.push_back(e["frames"].get<int>());
        if (details)
            lines.push_back(name + ": taps at frames " + e["taps"].dump() + ", out after " +
                            std::to_string(e["frames"].get<int>()) + " frames");
    }
}

}  // namespace hoopfall::levels
