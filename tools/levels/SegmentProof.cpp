#include "levels/SegmentProof.h"

#include <algorithm>
#include <chrono>

#include "levels/SegmentCensus.h"
#include "levels/SegmentPicture.h"
#include "levels/SegmentWorld.h"
#include "platform/ObjectTemplate.h"

namespace hoopfall::levels {

using nlohmann::json;

namespace {

/// Exit states a segment hands on.
constexpr size_t kExitsKept = 8;

json ExitJson(const ExitState& e) {
    return {e.position.x, e.position.y, e.velocity.x, e.velocity.y, e.hopSide, e.angularVelocity};
}

}  // namespace

json SegmentProof::Run(int index, const platform::ObjectTemplate& segment, bool flippable,
                       const Settings& settings, const EntriesOf& entriesOf) {
    const auto started = std::chrono::steady_clock::now();
    json row = {{"index", index}};
    float period = 0.0f;
    {
        SegmentWorld census(segment, false);
        row["pieces"] = DescribePieces(CountPieces(census.root()));
        period = EntryPlan::CyclePeriod(census.root());
    }
    row["period"] = period;
    LevelSearch::Settings searchSettings = settings.search;
    searchSettings.clearance = settings.margin.clearance;
    searchSettings.minTapGapFrames = settings.margin.minTapGapFrames;
    searchSettings.spread = settings.margin.entryShift;
    const LevelSearch search(segment, searchSettings);
    json entries = json::array();
    json exits = json::array();
    for (bool mirrored : {false, true}) {
        if (mirrored && !flippable) continue;
        std::vector<Entry> list;
        {
            SegmentWorld world(segment, mirrored);
            list = entriesOf(world, period);
        }
        const MarginRule margin(search, mirrored, settings.margin);
        const std::vector<EntryResult> results =
            search.Run(mirrored, list,
                       [&margin](const Entry& e, EntryResult& r) { return margin.Holds(e, r); });
        for (const EntryResult& r : results) {
            json e = {{"entry", r.entry.name}, {"mirrored", mirrored}, {"passed", r.solved}};
            if (r.solved) {
                e["taps"] = r.taps;
                e["frames"] = r.frames;
                if (r.clearance < 1e8f) e["clearance"] = r.clearance;
                e["gap"] = r.shortestGap;
                exits.push_back(ExitJson(r.exit));
            } else {
                e["failure"] = r.failure;
            }
            entries.push_back(e);
        }
        if (!settings.picture.empty() && !mirrored) {
            std::vector<platform::Vector2> path;
            for (const EntryResult& r : results)
                if (r.solved && path.empty()) path = r.path;
            DrawSegment(segment, false, path, settings.picture);
        }
    }
    json kept = json::array();
    for (size_t k = 0; k < kExitsKept && !exits.empty(); ++k)
        kept.push_back(exits[k * exits.size() / kExitsKept]);
    row["entries"] = entries;
    row["exits"] = kept;
    row["seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return row;
}

double ProofTally::MedianPlaySeconds() const {
    if (playFrames.empty()) return 0.0;
    std::vector<int> sorted = playFrames;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle / 60.0;
}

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
        if (e["taps"].size() > 1) gap = std::min(gap, e["gap"].get<float>());
        taps = std::max(taps, static_cast<int>(e["taps"].size()));
        playFrames.push_back(e["frames"].get<int>());
        if (details)
            lines.push_back(name + ": taps at frames " + e["taps"].dump() + ", out after " +
                            std::to_string(e["frames"].get<int>()) + " frames");
    }
}

}  // namespace hoopfall::levels
