// hoopfall-bot: plays whole runs of the game as a skilled player would and reports, per
// difficulty band, the median seconds a segment takes, the share of segments passed on the first
// try and what killed the ball.
//
// Each run is the real game headless with its own seed; the bot plans its taps with the level
// validator's search from where the ball is, a reaction time later, and taps no faster than a
// thumb can. Runs are shared out to worker processes, each with a planning process beside it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot/BotPlayer.h"
#include "bot/BotReport.h"
#include "bot/Planner.h"
#include "levels/SegmentWorld.h"
#include "levels/WorkerPool.h"
#include "platform/Log.h"

using namespace hoopfall::bot;
using nlohmann::json;

namespace {

// Command line choices for the whole batch. The reaction and tapGap seconds are kept for the
// closing line of the report, while run carries the same two values in frames, filled in at the
// end of Parse.
struct Options {
    int runs = 50;
    unsigned seed = 1;
    int jobs = 4;
    int beam = 24;
    float reaction = 0.2f;
    float tapGap = 0.14f;
    bool bySegment = false;
    BotPlayer::Settings run;
};

void Usage() {
    std::cout
        << "hoopfall-bot [--runs N] [--seed S] [--segments N] [--jobs N] [--reaction S]\n"
           "             [--tap-gap S] [--beam N] [--by-segment]\n"
           "  Plays N seeded runs (seeds S, S+1, ...) of the game headless as a skilled player\n"
           "  and prints per band: segments met, median seconds per segment, the share passed\n"
           "  on the first try, deaths and what killed the ball. Deaths are revived at once.\n"
           "  --runs N       runs to play (default 50)\n"
           "  --seed S       seed of the first run (default 1)\n"
           "  --segments N   segments per run (default 60)\n"
           "  --jobs N       worker processes (default 4)\n"
           "  --reaction S   seconds from seeing to tapping (default 0.2)\n"
           "  --tap-gap S    fewest seconds between two taps (default 0.14)\n"
           "  --beam N       search candidates kept (default 24)\n"
           "  --by-segment   also print per segment: times met, deaths and times it trapped\n"
           "                 the ball (stuck)\n"
           "  --shots DIR    save pictures of the first run into DIR: every third frame after a\n"
           "                 pass, a swish streak, a star pick-up and a death, and one picture of\n"
           "                 the first ten segments of each band\n"
           "  HOOPFALL_BOT_TRACE=1 in the environment prints every plan, death and trap.\n";
}

// Returns nothing for an unknown option, a missing value, a number that does not parse or a value
// out of range; main then prints the usage text.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i past the value it takes, so the loop does not read that value as an option. At
        // the end of the arguments it returns null, the condition fails and the chain falls
        // through to the final else.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        try {
            if (a == "--runs" && (v = value())) {
                o.runs = std::stoi(v);
            } else if (a == "--seed" && (v = value())) {
                o.seed = static_cast<unsigned>(std::stoul(v));
            } else if (a == "--segments" && (v = value())) {
                o.run.segments = std::stoi(v);
            } else if (a == "--jobs" && (v = value())) {
                o.jobs = std::stoi(v);
            } else if (a == "--reaction" && (v = value())) {
                o.reaction = std::stof(v);
            } else if (a == "--tap-gap" && (v = value())) {
                o.tapGap = std::stof(v);
            } else if (a == "--beam" && (v = value())) {
                o.beam = std::stoi(v);
            } else if (a == "--by-segment") {
                o.bySegment = true;
            } else if (a == "--shots" && (v = value())) {
                o.run.shots = v;
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // A reaction of zero is allowed, but the gap between taps must be positive.
    if (o.runs < 1 || o.jobs < 1 || o.run.segments < 1 || o.beam < 1 || o.reaction < 0.0f ||
        o.tapGap <= 0.0f)
        return std::nullopt;
    constexpr float kFrame = hoopfall::levels::SegmentWorld::kFrameSeconds;
    // Adding 0.5 before the cast rounds to the nearest whole frame. If a frame were 1/60 s, a gap
    // of 0.14 s would be 8.4 frames and become 8.
    o.run.reactionFrames = static_cast<int>(o.reaction / kFrame + 0.5f);
    // A gap shorter than half a frame would round to 0, so it is raised to one frame.
    o.run.minTapGapFrames = std::max(1, static_cast<int>(o.tapGap / kFrame + 0.5f));
    return o;
}

// Packs a run for the trip from the worker to main. FromJson reads the same keys, so a field added
// here must be added there too.
json ToJson(const std::vector<SegmentRecord>& run) {
    json rows = json::array();
    for (const SegmentRecord& r : run)
        rows.push_back({{"index", r.index},
                        {"seconds", r.seconds},
                        {"firstTry", r.firstTry},
                        {"deaths", r.deaths},
                        {"unplanned", r.unplanned}});
    return rows;
}

// The braces fill SegmentRecord by position, so the values must follow the order of its fields.
// Each key must be present, because reading a missing one from a const json object is undefined.
std::vector<SegmentRecord> FromJson(const json& rows) {
    std::vector<SegmentRecord> run;
    for (const json& r : rows)
        run.push_back({r["index"], r["seconds"], r["firstTry"],
                       r["deaths"].get<std::vector<std::string>>(), r["unplanned"]});
    return run;
}

/// One run, in a worker process: the worker's planner (and its search process) is made for its
/// first run and kept for the rest, or made again after one that stopped.
json PlayRun(int n, const Options& o) {
    // Static, so it outlives the call and serves each later run played in the same process.
    static std::unique_ptr<Planner> planner;
    if (!planner || planner->Stopped())
        planner = std::make_unique<Planner>(o.run.minTapGapFrames, o.beam);
    BotPlayer::Settings settings = o.run;
    // The seed follows from the run number and not from the worker: with a first seed of 1, run 3
    // plays seed 4 whichever process takes it.
    settings.seed = o.seed + static_cast<unsigned>(n);
    // Only run 0 keeps the picture folder. The recorder's file names carry no run number, so
    // pictures of several runs in one folder could overwrite each other.
    if (n != 0) settings.shots.clear();
    BotPlayer player(*planner, settings);
    std::string error;
    const auto run = player.Play(error);
    // A non-empty error makes main leave the run out of the report, while a run cut short is still
    // counted with the segments it has.
    return {{"error", error}, {"cutShort", player.cutShort()}, {"segments", ToJson(run)}};
}

}  // namespace

// Exits with 2 for bad arguments, 1 when at least one run failed and 0 otherwise. The tables are
// printed even if some runs failed, from those that succeeded.
int main(int argc, char** argv) {
    const std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        Usage();
        return 2;
    }
    const Options& o = *parsed;
    hoopfall::platform::Log::SetEcho(false);
    const auto started = std::chrono::steady_clock::now();
    // More workers than runs would have nothing to do: 3 runs with 4 jobs use 3. The closing line
    // prints this number, not the one asked for.
    const int jobs = std::min(o.jobs, o.runs);
    std::vector<int> runs(static_cast<size_t>(o.runs));
    for (int n = 0; n < o.runs; ++n) runs[static_cast<size_t>(n)] = n;
    BotReport report;
    int failed = 0;
    // The first function plays a run and returns its json; the second merges each result into the
    // report. Runs may arrive in any order without changing the tables, which depend only on
    // counts and sorted values.
    hoopfall::levels::WorkerPool::Run(
        runs, jobs, [&o](int n) { return PlayRun(n, o); },
        [&](const json& line, size_t done) {
            // PlayRun does not set "id", so the pool has to supply it, and it must match the run
            // number for the messages to name the right run.
            const int n = line["id"].get<int>();
            if (!line["error"].get<std::string>().empty()) {
                ++failed;
                std::fprintf(stderr, "run %d: %s\n", n, line["error"].get<std::string>().c_str());
                return;
            }
            const std::string cutShort = line.value("cutShort", "");
            report.Add(FromJson(line["segments"]), cutShort);
            // Progress and errors go to stderr, so stdout holds nothing but the report and can be
            // redirected alone.
            std::fprintf(stderr, "[%zu/%d] run %d done%s%s\n", done, o.runs, n,
                         cutShort.empty() ? "" : ", cut short: ", cutShort.c_str());
        });
    std::printf("%s", report.Table().c_str());
    if (o.bySegment) std::printf("\n%s\n", report.BySegment().c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The last seed is the first plus the runs minus one: 50 runs from seed 1 end at seed 50. The
    // time covers planning and play in all workers as elapsed time, not as a sum over them.
    std::printf(
        "seeds %u to %u, %d segments a run, reaction %.2f s, taps at least %.2f s apart, "
        "%.0f s with %d workers\n",
        o.seed, o.seed + static_cast<unsigned>(o.runs) - 1, o.run.segments,
        static_cast<double>(o.reaction), static_cast<double>(o.tapGap), seconds, jobs);
    return failed == 0 ? 0 : 1;
}
