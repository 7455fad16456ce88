#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/EntryPlan.h"
#include "levels/LevelSearch.h"
#include "levels/MarginRule.h"

namespace hoopfall::platform {
class ObjectTemplate;
}

namespace hoopfall::levels {

class SegmentWorld;

/// Plays one segment from a set of entries in each orientation the stage may give it and keeps
/// what came of each: the taps of a way through that kept the margin, or why none did.
class SegmentProof {
  public:
    /// Builds the entries for one orientation of a segment, given its world and its cycle.
    using EntriesOf = std::function<std::vector<Entry>(const SegmentWorld&, float period)>;

    struct Settings {
        LevelSearch::Settings search;
        MarginRule::Settings margin = MarginRule::Play();
        /// Where to draw the segment with the path of its first way through; empty for none.
        std::string picture;
    };

    /// Share of its entries a segment must pass with margin.
    static constexpr double kPassShare = 0.95;

    /// A run of one orientation's entries, so that one segment's work can be shared out.
    struct Share {
        bool mirrored = false;
        /// The first of the entries played, and how many.
        int first = 0;
        int count = 0;
    };

    /// One JSON row: "index", "pieces", "period", "entries" (each with "entry", "mirrored",
    /// "passed", and "taps", "frames", "clearance", "gap" or "failure"), "exits" (a spread of
    /// how the ball left, for the segments below) and "seconds".
    static nlohmann::json Run(int index, const platform::ObjectTemplate& segment, bool flippable,
                              const Settings& settings, const EntriesOf& entriesOf);
    /// The segment's entries cut into about `parts` shares (at least one per orientation played,
    /// at most one per entry), in the order Run plays them.
    static std::vector<Share> Cut(const platform::ObjectTemplate& segment, bool flippable,
                                  const EntriesOf& entriesOf, int parts);
    /// Plays one share: a row as Run's, with every exit of a way through in "allExits" (and the
    /// path of its first way through in "path" when a picture is asked for) instead of "exits".
    static nlohmann::json Play(int index, const platform::ObjectTemplate& segment,
                               const Settings& settings, const EntriesOf& entriesOf,
                               const Share& share);
    /// Joins the rows of all of a segment's shares into the row Run gives for the whole
    /// segment (its "seconds" the sum of theirs), drawing the picture if one is asked for.
    static nlohmann::json Join(const platform::ObjectTemplate& segment, const Settings& settings,
                               std::vector<nlohmann::json> shares);
};

/// One segment's figures over every row played for it.
struct ProofTally {
    std::string pieces;
    std::string error;
    int entries = 0;
    int passed = 0;
    /// Smallest clearance among the ways that passed, world units.
    float worst = 1e9f;
    /// Shortest time between two taps among the ways that passed, seconds.
    float gap = 1e9f;
    int taps = 0;
    double seconds = 0.0;
    /// Frames from arrival to leaving the segment, one per way that passed.
    std::vector<int> playFrames;
    /// "entry: why" for every entry that failed (and every way through, with details).
    std::vector<std::string> lines;

    double share() const { return entries > 0 ? static_cast<double>(passed) / entries : 0.0; }
    bool ok() const { return error.empty() && entries > 0 && share() >= SegmentProof::kPassShare; }
    /// Median seconds a way through took from arrival to leaving, 0 when none passed.
    double MedianPlaySeconds() const;
    /// Counts a row of SegmentProof::Run (or a row with an "error").
    void Add(const nlohmann::json& row, bool details);
};

}  // namespace hoopfall::levels
