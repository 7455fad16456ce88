#include "bot/Planner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "content/ComponentRegistry.h"
#include "content/SegmentLoader.h"
#include "levels/LevelSearch.h"
#include "platform/ObjectTemplate.h"
#include "platform/SpriteLibrary.h"
#include "stage/TrapGroupNames.h"

namespace hoopfall::bot {

using nlohmann::json;
using platform::Vector2;

namespace {

json ToJson(Vector2 v) {
    return json::array({v.x, v.y});
}
Vector2 ToVector(const json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

/// Reads one line of any length.
bool ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return c != EOF || !line.empty();
}

Plan Solve(const levels::LevelSearch& search, const PlanRequest& r) {
    Plan plan;
    levels::Entry entry;
    entry.name = "live";
    entry.position = r.position;
    entry.velocity = r.velocity;
    entry.angularVelocity = r.angularVelocity;
    entry.hopSide = r.hopSide;
    entry.startFrame = r.frame;
    entry.revive = r.revive;
    // Hoops the ball has popped already stay down in the search's world too.
    levels::Checkpoint now;
    if (r.passed != 0 && !r.revive) {
        now.frame = r.frame;
        now.position = r.position;
        now.velocity = r.velocity;
        now.angularVelocity = r.angularVelocity;
        now.gravityScale = r.gravityScale;
        now.hopSide = r.hopSide;
        now.passed = r.passed;
        entry.resume = &now;
    }
    int offset = 0;
    std::vector<levels::Checkpoint> checkpoints;
    if (!r.revive) {
        // The player sees the ball now and acts a reaction time later: the next plan starts
        // where the ball will be by then, with the taps already on their way. The replay keeps
        // a state every few frames: the first one past the reaction time is where it starts.
        levels::EntryResult ignored;
        search.Replay(r.mirrored, entry, r.committed, ignored, &checkpoints);
        const levels::Checkpoint* at = nullptr;
        for (const levels::Checkpoint& c : checkpoints)
            if (c.frame >= r.frame + r.reactionFrames) {
                at = &c;
                break;
            }
        if (!at) {
            plan.failure = "the ball does not live through the reaction time";
            return plan;
        }
        entry.position = at->position;
        entry.velocity = at->velocity;
        entry.angularVelocity = at->angularVelocity;
        entry.hopSide = at->hopSide;
        entry.startFrame = at->frame;
        entry.resume = at;
        offset = at->frame - r.frame;
    }
    const std::vector<levels::EntryResult> results = search.Run(r.mirrored, {entry});
    if (results.empty()) {
        plan.failure = "the search gave no answer";
        return plan;
    }
    const levels::EntryResult& result = results.front();
    plan.solved = result.solved;
    plan.failure = result.failure;
    for (int t : r.committed)
        if (t < offset) plan.taps.push_back(t);
    for (int t : result.taps) plan.taps.push_back(t + offset);
    plan.pathStart = offset;
    plan.path = result.path;
    return plan;
}

/// Closes every descriptor the planning process inherited but its own two pipes and the
/// standard ones: it must not hold the pipes of the worker pool it was forked inside, or the
/// pool would wait on it.
void CloseInherited(int in, int out) {
    const int low = std::min(in, out);
    const int high = std::max(in, out);
    if (low > 3) close_range(3, static_cast<unsigned>(low - 1), 0);
    if (high > low + 1)
        close_range(static_cast<unsigned>(low + 1), static_cast<unsigned>(high - 1), 0);
    close_range(static_cast<unsigned>(high + 1), ~0u, 0);
}

json ToJson(const Plan& plan) {
    json path = json::array();
    for (Vector2 p : plan.path) path.push_back(ToJson(p));
    return {{"solved", plan.solved},
            {"taps", plan.taps},
            {"pathStart", plan.pathStart},
            {"path", path},
            {"failure", plan.failure}};
}

using Templates = std::map<std::string, std::shared_ptr<platform::ObjectTemplate>>;

/// Plans for one request line.
Plan Answer(const std::string& line, const Templates& templates,
            const levels::LevelSearch::Settings& settings) {
    const json q = json::parse(line);
    PlanRequest r;
    r.index = q["index"];
    r.mirrored = q["mirrored"];
    r.position = ToVector(q["position"]);
    r.velocity = ToVector(q["velocity"]);
    r.angularVelocity = q["angularVelocity"];
    r.gravityScale = q["gravityScale"];
    r.hopSide = q["hopSide"];
    r.frame = q["frame"];
    r.revive = q["revive"];
    r.passed = q["passed"];
    r.committed = q["committed"].get<std::vector<int>>();
    r.reactionFrames = q["reactionFrames"];
    const auto it = templates.find(std::string(TrapGroupNames::Of(r.index)));
    if (it == templates.end()) {
        Plan plan;
        plan.failure = "no template";
        return plan;
    }
    const levels::LevelSearch search(*it->second, settings);
    return Solve(search, r);
}

void Serve(int in, int out, int minTapGapFrames, int beamWidth) {
    RegisterGameComponents();
    GameArt art;
    GameSounds sounds;
    std::vector<int> indices;
    for (int i = TrapGroupNames::kFirstIndex; i <= TrapGroupNames::kLastIndex; ++i)
        indices.push_back(i);
    Templates templates;
    SegmentLoader loader(
        [](const std::string& name) { return platform::SpriteLibrary::Global().Get(name); },
        [&sounds](const std::string& name) { return sounds.Get(name); });
    for (auto& t : loader.LoadAll(indices)) templates[t->name()] = t;
    // No margin (clearance, spread) on top: the bot plays the taps it finds exactly.
    levels::LevelSearch::Settings settings;
    settings.minTapGapFrames = minTapGapFrames;
    settings.beamWidth = beamWidth;

    std::FILE* requests = fdopen(in, "r");
    std::FILE* answers = fdopen(out, "w");
    std::string line;
    while (ReadLine(requests, line)) {
        Plan plan;
        // A request the search cannot answer gets a failed plan: the bot plays on without it.
        try {
            plan = Answer(line, templates, settings);
        } catch (const std::exception& e) {
            plan = Plan();
            plan.failure = std::string("the search failed: ") + e.what();
        }
        std::fprintf(answers, "%s\n", ToJson(plan).dump().c_str());
        std::fflush(answers);
    }
}

}  // namespace

Planner::Planner(int minTapGapFrames, int beamWidth) {
    // A planner that has stopped must show as a failed write, not end this process.
    std::signal(SIGPIPE, SIG_IGN);
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0) throw std::runtime_error("no pipes for the planner");
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("cannot start the planner");
    if (child_ == 0) {
        close(down[1]);
        close(up[0]);
        CloseInherited(down[0], up[1]);
        // Nothing may leave the planning process but through _exit: an exception let out would
        // unwind into whatever its parent was doing when it forked (a worker pool's loop).
        int status = 0;
        try {
            Serve(down[0], up[1], minTapGapFrames, beamWidth);
        } catch (...) {
            status = 1;
        }
        _exit(status);
    }
    close(down[0]);
    close(up[1]);
    toChild_ = fdopen(down[1], "w");
    fromChild_ = fdopen(up[0], "r");
}

Planner::~Planner() {
    if (toChild_) std::fclose(toChild_);
    if (fromChild_) std::fclose(fromChild_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
}

Plan Planner::Ask(const PlanRequest& r) {
    Plan plan;
    plan.failure = "the planner stopped";
    if (stopped_) return plan;
    const json q = {{"index", r.index},
                    {"mirrored", r.mirrored},
                    {"position", ToJson(r.position)},
                    {"velocity", ToJson(r.velocity)},
                    {"angularVelocity", r.angularVelocity},
                    {"gravityScale", r.gravityScale},
                    {"hopSide", r.hopSide},
                    {"frame", r.frame},
                    {"revive", r.revive},
                    {"passed", r.passed},
                    {"committed", r.committed},
                    {"reactionFrames", r.reactionFrames}};
    std::string line;
    if (std::fprintf(toChild_, "%s\n", q.dump().c_str()) < 0 || std::fflush(toChild_) != 0 ||
        !ReadLine(fromChild_, line)) {
        stopped_ = true;
        return plan;
    }
    const json a = json::parse(line, nullptr, false);
    if (a.is_discarded() || !a.is_object()) {
        stopped_ = true;
        return plan;
    }
    plan.solved = a["solved"];
    plan.taps = a["taps"].get<std::vector<int>>();
    plan.pathStart = a["pathStart"];
    for (const json& p : a["path"]) plan.path.push_back(ToVector(p));
    plan.failure = a["failure"];
    return plan;
}

}  // namespace hoopfall::bot
