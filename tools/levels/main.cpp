// hoopfall-levels: proves that every segment of the shaft can be played, from the entries that
// play produces, with a player's margin.
//
// Loads every segment template through the game's loader and runs it in the game's own loop
// (1/60 s frames over the 0.02 s physics step, the walls riding with the ball). Each segment is
// entered across the shaft every 0.2 units at moments spread over its pieces' whole cycle from
// the earliest the stage lets the ball arrive, off its revive point, and, in a second round, as
// the segments that can come before it let the ball out. For each entry a beam search looks for
// taps; a way through counts only when a replay with the game's own ball holds and keeps the
// margin (any tap ±2 frames, the entry ±0.1 units, a quarter of the ball's radius from anything
// deadly, taps 0.18 s apart). Both mirror orientations are played where the stage may mirror.
//
// Columns: index, band, entries (sampled entries and phases), pass % (share passed with margin),
// worst (the smallest clearance among the ways that passed, world units), gap s (shortest time
// between two taps), taps (most any way needed), play s (median seconds a way through takes from
// arrival to leaving), time s (the proof's own time), and the pieces. Failing entries follow
// their row. Exits 0 only when every segment passes at least 95 % of its entries.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "content/ComponentRegistry.h"
#include "content/SegmentLoader.h"
#include "levels/ChainRun.h"
#include "levels/EntryPlan.h"
#include "levels/LevelSearch.h"
#include "levels/MarginRule.h"
#include "levels/SegmentProof.h"
#include "levels/SegmentWorld.h"
#include "levels/WorkerPool.h"
#include "platform/ContentError.h"
#include "platform/ContentFolder.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/SpriteLibrary.h"
#include "stage/TrapGroupNames.h"

using namespace hoopfall;
using namespace hoopfall::levels;
using nlohmann::json;

namespace {

/// Entries each segment takes from the exit states of others.
constexpr size_t kExitEntries = 6;
/// Shares of about equal work each worker gets in a round: enough that the last to finish
/// leave little of a tail, few enough that setting a segment up for each share costs little.
constexpr double kSharesPerWorker = 16.0;

struct Options {
    int jobs = 0;
    std::vector<int> only;
    SegmentProof::Settings proof;
    EntryPlan::Settings plan;
    /// Only this many segments, drawn by `seed`; 0 for all.
    int sample = 0;
    unsigned seed = 1;
    /// Seeded runs of the whole game, and the segments each must get through.
    int chains = 8;
    /// Hand the segments out by index instead of longest first, to compare.
    bool byIndex = false;
    ChainRun::Settings chain;
    bool details = false;
    std::string pictures;
    std::string timings;
};

const char* Band(int index) {
    if (index < 0) return "tutorial";
    if (index < 17) return "easy";
    if (index < 57) return "middle";
    return "hard";
}

void Usage() {
    std::cout
        << "hoopfall-levels [--jobs N] [--only 3,10-12] [--step X] [--beam N] [--details]\n"
           "                [--pictures DIR] [--timings FILE] [--sample N [--seed S]]\n"
           "                [--chains N] [--chain-length L] [--by-index]\n"
           "  Proves every segment can be played from the entries play produces, with margin:\n"
           "  plays each one in the game's loop, prints per segment the share of entries passed\n"
           "  with margin, exits 0 only if every segment passes at least 95 % of them.\n"
           "  --jobs N        worker processes (default: the cores, at most 8)\n"
           "  --only LIST     only these segments\n"
           "  --step X        distance between entry points across the shaft (default 0.2)\n"
           "  --beam N        candidates kept per entry (default 24)\n"
           "  --details       print every entry, not only the failures\n"
           "  --pictures DIR  draw each segment with the ball's path of one entry into DIR\n"
           "  --sample N      only N segments, a seeded draw (the suite's quick run)\n"
           "  --seed S        which N segments --sample draws (default 1)\n"
           "  --chains N      seeded runs of the whole game played through (default 8)\n"
           "  --chain-length L  segments each run must get through (default 48)\n"
           "  --by-index      hand segments out by index, not longest first (to compare)\n"
           "  --timings FILE  each segment's time from the last run, read to hand out the longest\n"
           "                  first and written back (default: next to this program)\n"
           "  HOOPFALL_LEVELS_TRACE=1 in the environment prints the search's progress.\n";
}

bool ParseIndices(const std::string& text, std::vector<int>& out) {
    std::stringstream list(text);
    std::string part;
    while (std::getline(list, part, ',')) {
        const size_t dash = part.find('-', 1);
        try {
            if (dash == std::string::npos) {
                out.push_back(std::stoi(part));
            } else {
                const int from = std::stoi(part.substr(0, dash)),
                          to = std::stoi(part.substr(dash + 1));
                for (int i = from; i <= to; ++i) out.push_back(i);
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

std::string DefaultTimings() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "hoopfall-levels-timings.json";
    std::string exe(path, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + "hoopfall-levels-timings.json";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--jobs")
            o.jobs = std::atoi(value().c_str());
        else if (arg == "--only") {
            if (!ParseIndices(value(), o.only)) return std::nullopt;
        } else if (arg == "--step") {
            o.plan.xStep = static_cast<float>(std::atof(value().c_str()));
            if (!(o.plan.xStep >= 0.05f)) return std::nullopt;
        } else if (arg == "--beam")
            o.proof.search.beamWidth = std::max(4, std::atoi(value().c_str()));
        else if (arg == "--details")
            o.details = true;
        else if (arg == "--pictures")
            o.pictures = value();
        else if (arg == "--timings")
            o.timings = value();
        else if (arg == "--chains")
            o.chains = std::max(0, std::atoi(value().c_str()));
        else if (arg == "--chain-length")
            o.chain.segments = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--by-index")
            o.byIndex = true;
        else if (arg == "--sample")
            o.sample = std::max(0, std::atoi(value().c_str()));
        else if (arg == "--seed")
            o.seed = static_cast<unsigned>(std::atoi(value().c_str()));
        else
            return std::nullopt;
    }
    if (o.jobs <= 0)
        o.jobs = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (o.timings.empty()) o.timings = DefaultTimings();
    return o;
}

std::vector<int> NotFlippable() {
    std::vector<int> list;
    const std::optional<std::string> text = platform::ContentFolder::ReadText("stage.json");
    if (!text) return list;
    const json root = json::parse(*text, nullptr, false);
    if (root.is_object() && root.contains("StageManager") &&
        root["StageManager"].contains("listTrapsNotFlippable"))
        for (const json& n : root["StageManager"]["listTrapsNotFlippable"])
            if (n.is_number_integer()) list.push_back(n.get<int>());
    return list;
}

ExitState ExitOf(const json& j) {
    ExitState e;
    e.position = {j[0].get<float>(), j[1].get<float>()};
    e.velocity = {j[2].get<float>(), j[3].get<float>()};
    e.hopSide = j[4].get<int>();
    e.angularVelocity = j[5].get<float>();
    return e;
}

void PrintTable(const std::map<int, ProofTally>& tallies) {
    std::printf("%5s  %-8s  %7s  %6s  %6s  %6s  %4s  %6s  %6s  %s\n", "index", "band", "entries",
                "pass %", "worst", "gap s", "taps", "play s", "time s", "pieces");
    for (const auto& [index, t] : tallies) {
        if (!t.error.empty()) {
            std::printf("%5d  %-8s  %s\n", index, Band(index), t.error.c_str());
            continue;
        }
        char worst[16] = "     -";
        char gap[16] = "     -";
        if (t.gap < 1e8f) std::snprintf(gap, sizeof gap, "%6.2f", t.gap);
        if (t.worst < 1e8f) std::snprintf(worst, sizeof worst, "%6.3f", t.worst);
        std::printf("%5d  %-8s  %7d  %6.1f  %6s  %6s  %4d  %6.1f  %6.1f  %s%s\n", index,
                    Band(index), t.entries, 100.0 * t.share(), worst, gap, t.taps,
                    t.MedianPlaySeconds(), t.seconds, t.pieces.c_str(), t.ok() ? "" : "  FAILS");
        for (const std::string& f : t.lines) std::printf("         %s\n", f.c_str());
    }
}

std::map<int, double> ReadTimings(const std::string& file) {
    std::map<int, double> out;
    std::ifstream in(file);
    if (!in) return out;
    const json root = json::parse(in, nullptr, false);
    if (!root.is_object()) return out;
    for (const auto& [key, value] : root.items())
        if (value.is_number()) out[std::atoi(key.c_str())] = value.get<double>();
    return out;
}

void WriteTimings(const std::string& file, const std::map<int, ProofTally>& tallies,
                  std::map<int, double> timings) {
    for (const auto& [index, t] : tallies)
        if (t.error.empty()) timings[index] = t.seconds;
    json root = json::object();
    for (const auto& [index, seconds] : timings) root[std::to_string(index)] = seconds;
    std::ofstream(file) << root.dump(1) << "\n";
}

/// A guess at a segment's time when no run has timed it: pushable bodies cost a copy of the
/// segment per probe, long cycles mean late arrivals, mirroring doubles the work.
double StaticEstimate(const platform::ObjectTemplate& segment, bool flippable) {
    SegmentWorld world(segment, false);
    const double costly = LevelSearch::NeedsCopies(world.root()) ? 6.0 : 1.0;
    const double cycle = 1.0 + EntryPlan::CyclePeriod(world.root()) / 4.0;
    return costly * cycle * (flippable ? 2.0 : 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) {
        Usage();
        return 2;
    }
    const Options& options = *parsed;
    platform::Log::SetEcho(false);
    if (!options.pictures.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.pictures, error);
        if (error) {
            std::fprintf(stderr, "hoopfall-levels: cannot make the pictures folder %s: %s\n",
                         options.pictures.c_str(), error.message().c_str());
            return 2;
        }
    }

    RegisterGameComponents();
    GameArt art;
    GameSounds sounds;
    std::vector<int> indices;
    for (int i = TrapGroupNames::kFirstIndex; i <= TrapGroupNames::kLastIndex; ++i)
        indices.push_back(i);
    std::map<int, std::shared_ptr<platform::ObjectTemplate>> templates;
    try {
        SegmentLoader loader(
            [](const std::string& name) { return platform::SpriteLibrary::Global().Get(name); },
            [&sounds](const std::string& name) { return sounds.Get(name); });
        for (auto& t : loader.LoadAll(indices))
            for (int i : indices)
                if (t->name() == TrapGroupNames::Of(i)) templates[i] = t;
    } catch (const platform::ContentError& e) {
        std::cerr << "hoopfall-levels: " << e.what() << "\n";
        return 1;
    }
    if (!options.only.empty()) indices = options.only;
    if (options.sample > 0 && options.sample < static_cast<int>(indices.size())) {
        // A seeded draw without repeats, in index order.
        std::vector<int> shuffled = indices;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(options.seed));
        shuffled.resize(static_cast<size_t>(options.sample));
        std::sort(shuffled.begin(), shuffled.end());
        indices = shuffled;
    }
    const std::vector<int> fixed = NotFlippable();
    auto flippable = [&fixed](int index) {
        return index >= 0 && std::find(fixed.begin(), fixed.end(), index) == fixed.end();
    };

    const auto started = std::chrono::steady_clock::now();
    // The longest work goes first, so that no worker starts a long share when the rest are
    // nearly done: by the last run's times where there are any, else by a guess.
    const std::map<int, double> timings = ReadTimings(options.timings);
    std::map<int, double> cost;
    for (int index : indices) {
        const auto t = timings.find(index);
        const auto it = templates.find(index);
        cost[index] = t != timings.end()      ? t->second
                      : it != templates.end() ? StaticEstimate(*it->second, flippable(index))
                                              : 0.0;
    }
    std::map<int, ProofTally> tallies;
    std::map<int, std::vector<ExitState>> exitsOf;
    double totalCost = 0.0;
    for (int index : indices) totalCost += cost[index];
    SegmentProof::Settings settings = options.proof;
    // Each share brings back its first way's path; the picture is drawn as the shares are joined.
    if (!options.pictures.empty()) settings.picture = options.pictures;
    // Plays every segment from the entries `entriesOf` gives it, each segment's entries cut into
    // shares so that any set of segments keeps every worker busy; the longest shares go first.
    // Each segment's row is joined from its shares as they come back.
    auto round = [&](const char* name, const std::function<SegmentProof::EntriesOf(int)>& plan,
                     const std::function<void(int, const json&)>& done) {
        struct Job {
            int index;
            SegmentProof::Share share;
            double cost;
        };
        std::vector<Job> jobs;
        std::map<int, size_t> sharesOf;
        const double target = totalCost / (options.jobs * kSharesPerWorker);
        for (int index : indices) {
            const auto it = templates.find(index);
            if (it == templates.end()) {
                jobs.push_back({index, {}, cost[index]});
                sharesOf[index] = 1;
                continue;
            }
            const int parts = target > 0.0 ? static_cast<int>(std::ceil(cost[index] / target)) : 1;
            const auto shares =
                SegmentProof::Cut(*it->second, flippable(index), plan(index), parts);
            int entries = 0;
            for (const SegmentProof::Share& s : shares) entries += s.count;
            for (const SegmentProof::Share& s : shares)
                jobs.push_back({index, s, cost[index] * s.count / std::max(1, entries)});
            sharesOf[index] = shares.size();
        }
        std::vector<int> order(jobs.size());
        for (size_t j = 0; j < jobs.size(); ++j) order[j] = static_cast<int>(j);
        if (options.byIndex)
            std::stable_sort(order.begin(), order.end(), [&jobs](int a, int b) {
                return jobs[static_cast<size_t>(a)].index < jobs[static_cast<size_t>(b)].index;
            });
        else
            std::stable_sort(order.begin(), order.end(), [&jobs](int a, int b) {
                return jobs[static_cast<size_t>(a)].cost > jobs[static_cast<size_t>(b)].cost;
            });
        std::map<int, std::vector<json>> arrived;
        size_t finished = 0;
        WorkerPool::Run(
            order, options.jobs,
            [&](int id) -> json {
                const Job& job = jobs[static_cast<size_t>(id)];
                const auto it = templates.find(job.index);
                if (it == templates.end())
                    return {{"index", job.index},
                            {"error", "no template " + std::string(TrapGroupNames::Of(job.index))}};
                return SegmentProof::Play(job.index, *it->second, settings, plan(job.index),
                                          job.share);
            },
            [&](const json& row, size_t) {
                const int index = jobs[row["id"].get<size_t>()].index;
                std::vector<json>& rows = arrived[index];
                rows.push_back(row);
                if (rows.size() < sharesOf[index]) return;
                SegmentProof::Settings joined = settings;
                if (!options.pictures.empty())
                    joined.picture =
                        options.pictures + "/TrapGroup" + std::to_string(index) + ".png";
                const auto it = templates.find(index);
                const json whole = it == templates.end()
                                       ? rows.front()
                                       : SegmentProof::Join(*it->second, joined, std::move(rows));
                done(index, whole);
                std::fprintf(
                    stderr, "[%s %3zu/%zu] TrapGroup%-3d %-8s %s\n", name, ++finished,
                    indices.size(), index, Band(index),
                    whole.contains("error")
                        ? whole["error"].get<std::string>().c_str()
                        : ("in " + std::to_string(whole["seconds"].get<double>()).substr(0, 4) +
                           " s")
                              .c_str());
            });
    };

    // Round one: entries across the shaft, over the cycle, and off the revive point.
    const SegmentProof::EntriesOf sampled = [&options](const SegmentWorld& world, float period) {
        return EntryPlan::Sampled(world, period, options.plan);
    };
    round(
        "entries", [&sampled](int) { return sampled; },
        [&](int index, const json& row) {
            tallies[index].Add(row, options.details);
            if (row.contains("exits"))
                for (const json& e : row["exits"]) exitsOf[index].push_back(ExitOf(e));
        });

    // Round two: each segment entered as others let the ball out, drawn from every segment the
    // stage can place above it (every one but itself).
    std::vector<ExitState> pool;
    std::vector<int> poolOwner;
    for (const auto& [index, exits] : exitsOf)
        for (const ExitState& e : exits) {
            pool.push_back(e);
            poolOwner.push_back(index);
        }
    std::map<int, std::vector<ExitState>> fromAbove;
    for (int index : indices) {
        std::mt19937 draw(static_cast<std::uint32_t>(index + 1000));
        std::vector<ExitState>& list = fromAbove[index];
        for (size_t tries = 0; list.size() < kExitEntries && tries < 50 && !pool.empty(); ++tries) {
            const size_t k = draw() % pool.size();
            if (poolOwner[k] != index) list.push_back(pool[k]);
        }
    }
    round(
        "exits",
        [&](int index) -> SegmentProof::EntriesOf {
            const std::vector<ExitState>* exits = &fromAbove[index];
            return [exits, &options](const SegmentWorld&, float period) {
                return EntryPlan::FromExits(*exits, period, options.plan);
            };
        },
        [&](int index, const json& row) { tallies[index].Add(row, options.details); });

    const double segmentSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Seeded runs of the whole game, played through in the real stage.
    std::vector<int> seeds;
    for (int c = 0; c < options.chains; ++c) seeds.push_back(static_cast<int>(options.seed) + c);
    std::vector<json> chains = WorkerPool::Run(
        seeds, options.jobs,
        [&](int seed) {
            const ChainRun::Outcome o =
                ChainRun::Play(static_cast<std::uint32_t>(seed), options.chain, templates);
            return json{{"passed", o.passed},
                        {"drawn", o.drawn},
                        {"reversals", o.reversals},
                        {"failure", o.failure}};
        },
        [](const json& row, size_t done) {
            std::fprintf(stderr, "[chains %3zu] seed %d: %d segments\n", done, row["id"].get<int>(),
                         row.value("passed", 0));
        });
    std::sort(chains.begin(), chains.end(),
              [](const json& a, const json& b) { return a["id"] < b["id"]; });

    PrintTable(tallies);
    int passing = 0, entries = 0, passed = 0;
    for (const auto& [index, t] : tallies) {
        passing += t.ok() ? 1 : 0;
        entries += t.entries;
        passed += t.passed;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double longest = 0.0;
    for (const auto& [index, t] : tallies) longest = std::max(longest, t.seconds);
    std::printf(
        "\n%d of %zu segments pass at least %.0f %% of their entries with margin "
        "(%d of %d entries, %.1f %%)\n",
        passing, indices.size(), 100.0 * SegmentProof::kPassShare, passed, entries,
        entries > 0 ? 100.0 * passed / entries : 0.0);
    std::printf(
        "%.1f s with %d workers (%.1f s for the segments); the longest segment took %.1f s\n",
        seconds, options.jobs, segmentSeconds, longest);
    if (options.only.empty() && options.sample == 0)
        WriteTimings(options.timings, tallies, timings);
    int chainPlayed = 0, chainPassed = 0;
    if (!chains.empty()) {
        std::printf("\n%5s  %6s  %4s  %s\n", "seed", "passed", "rev", "segments met (m: mirrored)");
        for (const json& c : chains) {
            if (c.contains("error")) {
                std::printf("%5d  %s\n", c["id"].get<int>(), c["error"].get<std::string>().c_str());
                ++chainPlayed;
                continue;
            }
            std::string drawn;
            for (const json& d : c["drawn"])
                drawn += (drawn.empty() ? "" : " ") + d.get<std::string>();
            const std::string failure = c["failure"].get<std::string>();
            std::printf("%5d  %6d  %4d  %s\n", c["id"].get<int>(), c["passed"].get<int>(),
                        c["reversals"].get<int>(), drawn.c_str());
            if (!failure.empty()) std::printf("         %s\n", failure.c_str());
            chainPassed += c["passed"].get<int>();
            chainPlayed += c["passed"].get<int>() + (failure.empty() ? 0 : 1);
        }
        std::printf("%d of %d segments met in %zu runs of the whole game got through (%.1f %%)\n",
                    chainPassed, chainPlayed, chains.size(),
                    chainPlayed > 0 ? 100.0 * chainPassed / chainPlayed : 0.0);
    }
    const bool chainsHold = chainPlayed == 0 || static_cast<double>(chainPassed) >=
                                                    SegmentProof::kPassShare * chainPlayed;
    const bool all = passing == static_cast<int>(indices.size()) && chainsHold;
    return all ? 0 : 1;
}
