#include "content/SceneSettings.h"

#include "content/ComponentRegistry.h"
#include "platform/ContentError.h"

namespace hoopfall {

nlohmann::json SceneSettings::ValueOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    if (!text.empty() && (text.front() == '[' || text.front() == '"')) {
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) return parsed;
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
    nlohmann::json number = nlohmann::json::parse(text, nullptr, false);
    if (!number.is_discarded() && number.is_number()) return number;
    return text;
}

std::string SceneSettings::Check(const Sets& sets) {
    RegisterGameComponents();
    const ComponentRegistry& registry = ComponentRegistry::Global();
    for (const auto& [name, value] : sets) {
        const size_t dot = name.find('.');
        const std::string type = name.substr(0, dot), field = name.substr(dot + 1);
        const ComponentRegistry::Entry* entry = registry.Find(type);
        if (!entry) return "--set " + name + ": there is no component \"" + type + "\"";
        if (!entry->FindField(field))
            return "--set " + name + ": " + type + " has no field \"" + field + "\"";
    }
    return {};
}

void SceneSettings::Apply(const Sets& sets, std::string_view type, platform::Component& component) {
    for (const auto& [name, value] : sets) {
        const size_t dot = name.find('.');
        if (std::string_view(name).substr(0, dot) != type) continue;
        BuildContext ctx;
        ctx.file = "--set";
        ctx.path = name;
        ComponentRegistry::Global().SetField(type, component, name.substr(dot + 1), ValueOf(value),
                                             ctx);
    }
}

}  // namespace hoopfall
