#include "content/SceneSettings.h"

#include <array>
#include <memory>

#include "content/ComponentRegistry.h"
#include "content/JsonReader.h"
#include "platform/ContentError.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/PlayerController.h"
#include "stage/TrapGroupNames.h"

namespace hoopfall {

namespace {

/// The most text one `--set` value may hold (a list of every segment index fits easily).
constexpr size_t kMaxValueBytes = 4096;

struct Bounds {
    std::string_view type;
    std::string_view field;
    double min;
    double max;
};

// Outside these the stage cannot run: a gap of 0 spawns blocks forever, a trap count below one
// has nothing to draw. 0 segments per spawn is an empty shaft and a rate below 0 is "never", which
// tests use. Segment indexes are checked by the loader: each needs its file.
constexpr double kFirstTrap = TrapGroupNames::kFirstIndex;
constexpr double kLastTrap = TrapGroupNames::kLastIndex;
constexpr std::array kBounds = {
    Bounds{"StageManager", "starReward", 0, 1000000},
    Bounds{"StageManager", "DefaultTimescale", 0.01, 10},
    Bounds{"StageManager", "NumTraps", 1, kLastTrap + 1},
    Bounds{"StageManager", "bgBlockGap", 0.05, 100},
    Bounds{"StageManager", "numTrapsPerSpawn", 0, 50},
    Bounds{"StageManager", "numTrapsLimit", 1, 200},
    Bounds{"StageManager", "numBgBlocksLimit", 1, 500},
    Bounds{"StageManager", "itemRate", -100, 100},
    Bounds{"StageManager", "reverseRate", -100, 100},
    Bounds{"StageManager", "starRate", -100, 100},
    Bounds{"StageManager", "reversePauseTime", 0, 60},
    Bounds{"StageManager", "reverseGravityDuration", 0, 600},
    Bounds{"StageManager", "LevelsPassed", 0, 100000},
    Bounds{"StageManager", "currentTrap", kFirstTrap - 1, kLastTrap},
    Bounds{"GlobalManager", "StageWidth", 1, 100},
    Bounds{"PlayerController", "hopForceX", -1000, 1000},
    Bounds{"PlayerController", "hopForceY", -1000, 1000},
    Bounds{"PlayerController", "gravityScale", -100, 100},
    Bounds{"PlayerController", "minScale", 0.01, 10},
    Bounds{"PlayerController", "maxScale", 0.01, 10},
};

std::string NumberText(double v) {
    std::string text = std::to_string(v);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

nlohmann::json SceneSettings::ValueOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    if (!text.empty() && (text.front() == '[' || text.front() == '"')) {
        try {
            return JsonReader::Parse("--set", text);
        } catch (const platform::ContentError&) {
            return text;
        }
    }
    if (text.find(',') != std::string::npos) {
        nlohmann::json list = nlohmann::json::array();
        size_t start = 0;
        while (start <= text.size()) {
            const size_t comma = text.find(',', start);
            list.push_back(ValueOf(text.substr(
                start, comma == std::string::npos ? std::string::npos : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return list;
    }
    // Numbers only: "1e400" or "nan" stay texts and are refused by a number field.
    nlohmann::json number = nlohmann::json::parse(text, nullptr, false);
    if (!number.is_discarded() && number.is_number()) return number;
    return text;
}

void SceneSettings::CheckBounds(std::string_view type, std::string_view field,
                                const nlohmann::json& value, const JsonReader& where) {
    for (const Bounds& b : kBounds) {
        if (b.type != type || b.field != field) continue;
        auto check = [&](const nlohmann::json& v, const JsonReader& at) {
            if (!v.is_number()) return;  // the field's own codec names the wrong type
            const double x = v.get<double>();
            if (!(x >= b.min && x <= b.max))
                at.Fail("must be from " + NumberText(b.min) + " to " + NumberText(b.max));
        };
        if (value.is_array())
            for (size_t i = 0; i < value.size(); ++i) check(value[i], where.Index(i));
        else
            check(value, where);
    }
}

std::string SceneSettings::Check(const Sets& sets) {
    return JsonReader::OneLine(FirstWrong(sets));
}

std::string SceneSettings::FirstWrong(const Sets& sets) {
    RegisterGameComponents();
    const ComponentRegistry& registry = ComponentRegistry::Global();
    // Each value is set on a scratch copy of its manager, so a wrong type or a bound is caught
    // here, as a wrong command line, instead of while the scene is built.
    platform::Scene scratch;
    platform::GameObject& holder = scratch.CreateObject("SceneSettings");
    holder.SetActive(false);
    for (const auto& [name, value] : sets) {
        const size_t dot = name.find('.');
        const std::string type = name.substr(0, dot), field = name.substr(dot + 1);
        const ComponentRegistry::Entry* entry = registry.Find(type);
        if (!entry) return "--set " + name + ": there is no component \"" + type + "\"";
        if (!entry->FindField(field))
            return "--set " + name + ": " + type + " has no field \"" + field + "\"";
        if (value.size() > kMaxValueBytes)
            return "--set " + name + ": the value is longer than " +
                   std::to_string(kMaxValueBytes) + " bytes";
        platform::Component* component = entry->find(holder);
        if (!component) component = &entry->add(holder);
        try {
            Apply({{name, value}}, type, *component);
        } catch (const platform::ContentError& e) {
            return e.what();
        }
    }
    if (const auto* ball = holder.GetComponent<PlayerController>();
        ball && ball->minScale > ball->maxScale)
        return "--set PlayerController.minScale: must not be above PlayerController.maxScale";
    return {};
}

void SceneSettings::Apply(const Sets& sets, std::string_view type, platform::Component& component) {
    for (const auto& [name, value] : sets) {
        const size_t dot = name.find('.');
        if (std::string_view(name).substr(0, dot) != type) continue;
        BuildContext ctx;
        ctx.file = "--set";
        ctx.path = name;
        const std::string field = name.substr(dot + 1);
        const nlohmann::json parsed = ValueOf(value);
        CheckBounds(type, field, parsed, JsonReader(ctx.file, ctx.path));
        ComponentRegistry::Global().SetField(type, component, field, parsed, ctx);
    }
}

}  // namespace hoopfall
