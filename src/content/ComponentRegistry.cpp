/*
 * Finds component types and their fields by name and writes JSON values into live components.
 * SetField goes from type to Entry to Field and calls the setter stored at registration, so types
 * must be registered before they are looked up.
 */
#include "content/ComponentRegistry.h"

namespace hoopfall {

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so it is ready whenever a caller first needs it.
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry::Field* ComponentRegistry::Entry::FindField(std::string_view name) const {
    for (const Field& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view type) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

void ComponentRegistry::SetField(std::string_view type, platform::Component& component,
                                 std::string_view field, const nlohmann::json& value,
                                 const BuildContext& ctx) const {
    const Entry* entry = Find(type);
    if (!entry) FieldError(ctx, "unknown component type \"" + std::string(type) + "\"");
    const Field* f = entry->FindField(field);
    if (!f) FieldError(ctx, std::string(type) + " has no field \"" + std::string(field) + "\"");
    // The setter casts without checking, so component must really be of the named type.
    f->set(component, value, ctx);
}

}  // namespace hoopfall
