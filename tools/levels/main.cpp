// hoopfall-levels: proves that every segment of the shaft can be played.
//
// Loads every segment template through the game's loader, searches tap timings for each one in
// headless physics (both mirror orientations where the stage may mirror it), replays what it
// found with the game's own ball, prints one table row per segment and exits 0 only when every
// segment was solved. Segments are shared out to worker processes.
//
// Columns: index, band, solved, taps (the most that any way into the segment needed), gap s (the
// shortest time between two taps over all entries), clear (the closest the ball came to anything
// deadly, world units between surfaces), mir (whether the mirrored layout was checked too),
// time s (search time) and the pieces the segment is built from.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ComponentRegistry.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "content/SegmentLoader.h"
#include "levels/LevelSearch.h"
#include "levels/SegmentCensus.h"
#include "levels/SegmentPicture.h"
#include "levels/SegmentWorld.h"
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

struct Options {
    int jobs = 0;
    std::vector<int> only;
    LevelSearch::Settings search;
    bool details = false;
    std::string pictures;
};

const char* Band(int index) {
    if (index < 0) return "tutorial";
    if (index < 17) return "easy";
    if (index < 57) return "middle";
    return "hard";
}

void Usage() {
    std::cout
        << "hoopfall-levels [--jobs N] [--only 3,10-12] [--beam N] [--details] [--pictures DIR]\n"
           "  Proves every segment can be played: searches tap timings in headless physics,\n"
           "  replays them with the game's ball, prints a table, exits 0 only if all are solved.\n"
           "  --jobs N        worker processes (default: the cores, at most 8)\n"
           "  --only LIST     only these segments\n"
           "  --beam N        candidates kept per entry (default 24)\n"
           "  --details       print every entry's taps, not only the failures\n"
           "  --pictures DIR  draw each segment with the ball's path of one entry into DIR\n"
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

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--jobs")
            o.jobs = std::atoi(value().c_str());
        else if (arg == "--only") {
            if (!ParseIndices(value(), o.only)) return std::nullopt;
        } else if (arg == "--beam")
            o.search.beamWidth = std::max(4, std::atoi(value().c_str()));
        else if (arg == "--details")
            o.details = true;
        else if (arg == "--pictures")
            o.pictures = value();
        else
            return std::nullopt;
    }
    if (o.jobs <= 0)
        o.jobs = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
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

/// Segments whose bodies the ball can push are searched with a copy of the segment per probe.
bool IsCostly(const platform::ObjectTemplate& segment) {
    SegmentWorld world(segment, false);
    return LevelSearch::NeedsCopies(world.root());
}

json Solve(int index, const platform::ObjectTemplate& segment, bool flippable,
           const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    json row = {{"index", index}};
    {
        SegmentWorld census(segment, false);
        row["pieces"] = DescribePieces(CountPieces(census.root()));
    }
    LevelSearch search(segment, options.search);
    bool solved = true;
    int taps = -1;
    float clearance = 1e9f, gap = 1e9f;
    json entries = json::array();
    for (bool mirrored : {false, true}) {
        if (mirrored && !flippable) continue;
        const std::vector<EntryResult> results = search.Run(mirrored);
        if (!options.pictures.empty() && !mirrored) {
            std::vector<platform::Vector2> path;
            for (const EntryResult& r : results)
                if (r.entry.name == "middle@0.5s") path = r.path;
            DrawSegment(segment, false, path,
                        options.pictures + "/TrapGroup" + std::to_string(index) + ".png");
        }
        for (const EntryResult& r : results) {
            solved = solved && r.solved;
            json e = {{"entry", r.entry.name}, {"mirrored", mirrored}, {"solved", r.solved}};
            if (r.solved) {
                e["taps"] = r.taps;
                e["steps"] = r.steps;
                if (r.clearance < 1e8f) e["clearance"] = r.clearance;
                clearance = std::min(clearance, r.clearance);
                if (r.taps.size() > 1) gap = std::min(gap, r.shortestGap);
                taps = std::max(taps, static_cast<int>(r.taps.size()));
            } else {
                e["failure"] = r.failure;
            }
            entries.push_back(e);
        }
    }
    row["solved"] = solved;
    row["taps"] = taps;
    // Nothing deadly in the segment: no clearance to speak of.
    row["clearance"] = clearance > 1e8f ? json(nullptr) : json(clearance);
    row["gap"] = gap > 1e8f ? json(nullptr) : json(gap);
    row["mirrored"] = flippable;
    row["entries"] = entries;
    row["seconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return row;
}

void PrintTable(const std::vector<json>& rows, bool details) {
    std::printf("%5s  %-8s  %-6s  %4s  %6s  %6s  %3s  %6s  %s\n", "index", "band", "solved", "taps",
                "gap s", "clear", "mir", "time s", "pieces");
    for (const json& r : rows) {
        const int index = r["index"].get<int>();
        if (r.contains("error")) {
            std::printf("%5d  %-8s  %-6s  %s\n", index, Band(index), "no",
                        r["error"].get<std::string>().c_str());
            continue;
        }
        char clear[16] = "     -";
        char gap[16] = "     -";
        if (r["gap"].is_number()) std::snprintf(gap, sizeof gap, "%6.2f", r["gap"].get<double>());
        if (r["clearance"].is_number())
            std::snprintf(clear, sizeof clear, "%6.3f", r["clearance"].get<double>());
        std::printf("%5d  %-8s  %-6s  %4d  %6s  %6s  %3s  %6.1f  %s\n", index, Band(index),
                    r["solved"].get<bool>() ? "yes" : "no", r["taps"].get<int>(), gap, clear,
                    r["mirrored"].get<bool>() ? "yes" : "no", r["seconds"].get<double>(),
                    r["pieces"].get<std::string>().c_str());
        for (const json& e : r["entries"]) {
            if (e["solved"].get<bool>() && !details) continue;
            const std::string outcome = e["solved"].get<bool>()
                                            ? "taps at steps " + e["taps"].dump() +
                                                  ", out below after " +
                                                  std::to_string(e["steps"].get<int>()) + " steps"
                                            : e["failure"].get<std::string>();
            std::printf("       %s%s: %s\n", e["entry"].get<std::string>().c_str(),
                        e["mirrored"].get<bool>() ? " mirrored" : "", outcome.c_str());
        }
    }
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

    RegisterGameComponents();
    GameArt art;
    GameSounds sounds;
    std::vector<int> indices;
    for (int i = TrapGroupNames::kFirstIndex; i <= TrapGroupNames::kLastIndex; ++i)
        indices.push_back(i);
    std::map<std::string, std::shared_ptr<platform::ObjectTemplate>> templates;
    try {
        SegmentLoader loader(
            [](const std::string& name) { return platform::SpriteLibrary::Global().Get(name); },
            [&sounds](const std::string& name) { return sounds.Get(name); });
        for (auto& t : loader.LoadAll(indices)) templates[t->name()] = t;
    } catch (const platform::ContentError& e) {
        std::cerr << "hoopfall-levels: " << e.what() << "\n";
        return 1;
    }
    if (!options.only.empty()) indices = options.only;
    const std::vector<int> fixed = NotFlippable();

    const auto started = std::chrono::steady_clock::now();
    const int jobs = std::min<int>(options.jobs, static_cast<int>(indices.size()));
    // The work queue: every index in one pipe that the workers read from in turn, so a worker
    // that drew a long segment does not hold up the rest. Segments with pushable bodies take
    // longest and go first.
    std::vector<int> order = indices;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        auto costly = [&](int index) {
            const auto it = templates.find(std::string(TrapGroupNames::Of(index)));
            return it != templates.end() && IsCostly(*it->second);
        };
        return costly(a) && !costly(b);
    });
    int queue[2];
    if (pipe(queue) != 0) return 1;
    for (int index : order)
        if (write(queue[1], &index, sizeof index) != static_cast<ssize_t>(sizeof index)) return 1;
    close(queue[1]);
    std::vector<int> readers;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            int index = 0;
            while (read(queue[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
                const std::string name = std::string(TrapGroupNames::Of(index));
                json row;
                const auto it = templates.find(name);
                if (it == templates.end()) {
                    row = {{"index", index}, {"error", "no template " + name}};
                } else {
                    try {
                        const bool flippable = index >= 0 && std::find(fixed.begin(), fixed.end(),
                                                                       index) == fixed.end();
                        row = Solve(index, *it->second, flippable, options);
                    } catch (const std::exception& e) {
                        row = {{"index", index}, {"error", e.what()}};
                    }
                }
                std::fprintf(out, "%s\n", row.dump().c_str());
                std::fflush(out);
            }
            std::fclose(out);
            _exit(0);
        }
        close(fds[1]);
        readers.push_back(fds[0]);
        workers.push_back(pid);
    }
    close(queue[0]);

    std::vector<json> rows;
    std::vector<std::string> pending(readers.size());
    size_t open = readers.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (int fd : readers)
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), -1);
        for (const pollfd& p : fds) {
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            const size_t w = static_cast<size_t>(std::find(readers.begin(), readers.end(), p.fd) -
                                                 readers.begin());
            char buffer[4096];
            const ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(p.fd);
                readers[w] = -1;
                --open;
                continue;
            }
            pending[w].append(buffer, static_cast<size_t>(n));
            size_t line;
            while ((line = pending[w].find('\n')) != std::string::npos) {
                json row = json::parse(pending[w].substr(0, line), nullptr, false);
                pending[w].erase(0, line + 1);
                if (row.is_discarded()) continue;
                rows.push_back(row);
                const bool ok = !row.contains("error") && row["solved"].get<bool>();
                std::fprintf(
                    stderr, "[%3zu/%zu] TrapGroup%-3d %-8s %s%s\n", rows.size(), indices.size(),
                    row["index"].get<int>(), Band(row["index"].get<int>()),
                    ok ? "solved" : "NOT SOLVED",
                    row.contains("seconds")
                        ? (" in " + std::to_string(row["seconds"].get<double>()).substr(0, 4) +
                           " s")
                              .c_str()
                        : "");
            }
        }
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);

    std::sort(rows.begin(), rows.end(),
              [](const json& a, const json& b) { return a["index"] < b["index"]; });
    PrintTable(rows, options.details);
    int solved = 0;
    for (const json& r : rows) solved += !r.contains("error") && r["solved"].get<bool>() ? 1 : 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("\n%d of %zu segments solved in %.1f s with %d workers\n", solved, indices.size(),
                seconds, jobs);
    const bool all = solved == static_cast<int>(indices.size()) && rows.size() == indices.size();
    return all ? 0 : 1;
}
