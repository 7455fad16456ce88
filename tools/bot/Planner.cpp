#include "bot/Planner.h"

#include <sys/wait.h>
#include <unistd.h>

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
    entry.hopSide = r.hopSide;
    entry.startStep = r.step;
    entry.revive = r.revive;
    int offset = 0;
    if (!r.revive) {
        // The player sees the ball now and acts a reaction time later: the next plan starts
        // where the ball will be by then, with the taps already on their way.
        std::vector<levels::Checkpoint> checkpoints;
        levels::EntryResult ignored;
        search.Replay(r.mirrored, entry, r.committed, ignored, &checkpoints);
        const levels::Checkpoint* at = nullptr;
        for (const levels::Checkpoint& c : checkpoints)
            if (c.step == r.step + r.reactionSteps) at = &c;
        if (!at) {
            plan.failure = "the ball does not live through the reaction time";
            return plan;
        }
        entry.position = at->position;
        entry.velocity = at->velocity;
        entry.hopSide = at->hopSide;
        entry.startStep = at->step;
        offset = r.reactionSteps;
    }
    const std::vector<levels::EntryResult> results = search.Run(r.mirrored, {entry});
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

[[noreturn]] void Serve(int in, int out, int minTapGapSteps, int beamWidth) {
    RegisterGameComponents();
    GameArt art;
    GameSounds sounds;
    std::vector<int> indices;
    for (int i = TrapGroupNames::kFirstIndex; i <= TrapGroupNames::kLastIndex; ++i)
        indices.push_back(i);
    std::map<std::string, std::shared_ptr<platform::ObjectTemplate>> templates;
    SegmentLoader loader(
        [](const std::string& name) { return platform::SpriteLibrary::Global().Get(name); },
        [&sounds](const std::string& name) { return sounds.Get(name); });
    for (auto& t : loader.LoadAll(indices)) templates[t->name()] = t;
    levels::LevelSearch::Settings settings;
    settings.minTapGapSteps = minTapGapSteps;
    settings.beamWidth = beamWidth;

    std::FILE* requests = fdopen(in, "r");
    std::FILE* answers = fdopen(out, "w");
    std::string line;
    while (ReadLine(requests, line)) {
        const json q = json::parse(line);
        PlanRequest r;
        r.index = q["index"];
        r.mirrored = q["mirrored"];
        r.position = ToVector(q["position"]);
        r.velocity = ToVector(q["velocity"]);
        r.hopSide = q["hopSide"];
        r.step = q["step"];
        r.revive = q["revive"];
        r.committed = q["committed"].get<std::vector<int>>();
        r.reactionSteps = q["reactionSteps"];
        Plan plan;
        const auto it = templates.find(std::string(TrapGroupNames::Of(r.index)));
        if (it == templates.end()) {
            plan.failure = "no template";
        } else {
            const levels::LevelSearch search(*it->second, settings);
            plan = Solve(search, r);
        }
        json path = json::array();
        for (Vector2 p : plan.path) path.push_back(ToJson(p));
        const json a = {{"solved", plan.solved},
                        {"taps", plan.taps},
                        {"pathStart", plan.pathStart},
                        {"path", path},
                        {"failure", plan.failure}};
        std::fprintf(answers, "%s\n", a.dump().c_str());
        std::fflush(answers);
    }
    _exit(0);
}

}  // namespace

Planner::Planner(int minTapGapSteps, int beamWidth) {
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0) throw std::runtime_error("no pipes for the planner");
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("cannot start the planner");
    if (child_ == 0) {
        close(down[1]);
        close(up[0]);
        Serve(down[0], up[1], minTapGapSteps, beamWidth);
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
    const json q = {{"index", r.index},
                    {"mirrored", r.mirrored},
                    {"position", ToJson(r.position)},
                    {"velocity", ToJson(r.velocity)},
                    {"hopSide", r.hopSide},
                    {"step", r.step},
                    {"revive", r.revive},
                    {"committed", r.committed},
                    {"reactionSteps", r.reactionSteps}};
    std::fprintf(toChild_, "%s\n", q.dump().c_str());
    std::fflush(toChild_);
    std::string line;
    Plan plan;
    if (!ReadLine(fromChild_, line)) {
        plan.failure = "the planner stopped";
        return plan;
    }
    const json a = json::parse(line);
    plan.solved = a["solved"];
    plan.taps = a["taps"].get<std::vector<int>>();
    plan.pathStart = a["pathStart"];
    for (const json& p : a["path"]) plan.path.push_back(ToVector(p));
    plan.failure = a["failure"];
    return plan;
}

}  // namespace hoopfall::bot
