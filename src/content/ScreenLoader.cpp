/*
 * Turns the screens' index and the files it lists into live object trees, in two phases. Build
 * parses the templates into reusable callbacks, builds each screen while it is inactive, then sets
 * the references that cross screens, and only at the end applies the authored active flags. It
 * records the finished screens in screens_, which BindControls walks later to wire controls and to
 * collect them by name, so Build has to run first. The control name functions stand apart: they
 * read the same files without building anything and keep quiet about content errors.
 */
#include "content/ScreenLoader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "content/BuildContext.h"
#include "content/ComponentRegistry.h"
#include "content/ContentJson.h"
#include "content/SegmentDescription.h"
#include "platform/ContentError.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;
using nlohmann::ordered_json;

namespace {

// The closed set of top-level keys; Build rejects others, so a misspelt "screen" is reported
// instead of leaving the game without screens. The error text in Build repeats this list and has
// to change with it.
constexpr std::array<std::string_view, 5> kIndexKeys = {"defaults", "screens", "templates",
                                                        "UIController", "links"};

std::string FileOf(const std::string& name) {
    // "UIHome" becomes "screens/UIHome.json", relative to the content root.
    return std::string(ScreenLoader::kFolder) + "/" + name + ".json";
}

/// The names listed under `key` of the index: screen or template files.
std::vector<std::string> Names(const ordered_json& index, const char* key) {
    std::vector<std::string> names;
    // A missing key is an empty list, not an error, so an index may leave out "templates".
    if (!index.contains(key)) return names;
    const ordered_json& list = index[key];
    if (!list.is_array())
        throw ContentError(ScreenLoader::kIndex, key, "must be a list of file names");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            throw ContentError(ScreenLoader::kIndex, path,
                               "must name a file of the screens folder, without \".json\"");
        const std::string name = list[i].get<std::string>();
        // Catches "UIHome.json", which FileOf would turn into "screens/UIHome.json.json".
        if (name.find('/') != std::string::npos || name.find('.') != std::string::npos)
            throw ContentError(ScreenLoader::kIndex, path,
                               "must be a plain name like \"UIHome\", not a path");
        // A repeated screen would give the canvas two children of one name, and a repeated
        // template would replace the first in templates_.
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw ContentError(ScreenLoader::kIndex, path, "names \"" + name + "\" a second time");
        names.push_back(name);
    }
    return names;
}

/// Checks the shared defaults: an object of component types, each an object of its fields.
void CheckDefaults(const ordered_json& index) {
    if (!index.contains("defaults")) return;
    const ordered_json& defaults = index["defaults"];
    if (!defaults.is_object())
        throw ContentError(ScreenLoader::kIndex, "defaults",
                           "must be an object of component types");
    for (const auto& [type, fields] : defaults.items()) {
        const std::string path = "defaults." + type;
        // Only the type is checked here. The field names under it are checked when
        // SegmentDescription reads a component of that type and merges these values into it.
        if (!ComponentRegistry::Global().Find(type))
            throw ContentError(ScreenLoader::kIndex, path,
                               "\"" + type + "\" is not a component type of the game");
        if (!fields.is_object())
            throw ContentError(ScreenLoader::kIndex, path, "must be an object of fields");
    }
}

/// Sets the fields of `fields` (an object) on `component` of registered `type`.
void SetFields(const std::string& type, Component& component, const ordered_json& fields,
               const BuildContext& ctx) {
    if (!fields.is_object()) FieldError(ctx, "must be an object of " + type + " fields");
    // The index is ordered JSON, so fields are set in the order the file gives them. Each value is
    // converted because the registry works with plain nlohmann::json.
    for (const auto& [name, value] : fields.items())
        ComponentRegistry::Global().SetField(type, component, name, nlohmann::json(value),
                                             ctx.At(name));
}

/// The links section: `[{"object": "UIThemeCustomize", "component": "UIThemeCustomize",
/// "missionUI": "UIMission"}]`, fields whose paths start at the canvas.
void SetLinks(const ordered_json& index, const BuildContext& ctx) {
    if (!index.contains("links")) return;
    const ordered_json& links = index["links"];
    const BuildContext at = ctx.At("links");
    if (!links.is_array()) FieldError(at, "must be a list of links");
    for (size_t i = 0; i < links.size(); ++i) {
        const BuildContext link = at.At("[" + std::to_string(i) + "]");
        const ordered_json& j = links[i];
        if (!j.is_object() || !j.contains("object") || !j.contains("component") ||
            !j["component"].is_string())
            FieldError(link, "must be an object with \"object\", \"component\" and its fields");
        // The path is resolved from the context's root, which Build has set to the canvas, so it
        // can reach into any screen.
        GameObject& object = ResolveObject(nlohmann::json(j["object"]), link.At("object"));
        const std::string type = j["component"].get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Global().Find(type);
        // An unregistered type and an object without that component both leave this null and share
        // one error.
        Component* component = entry ? entry->find(object) : nullptr;
        if (!component)
            FieldError(link.At("component"), "\"" + object.name() + "\" has no " + type);
        for (const auto& [name, value] : j.items()) {
            // These two keys pick the target; the remaining ones are fields to set on it.
            if (name == "object" || name == "component") continue;
            ComponentRegistry::Global().SetField(type, *component, name, nlohmann::json(value),
                                                 link.At(name));
        }
    }
}

/// Every "control" value of the components in a screen file's tree.
void CollectControls(const ordered_json& object, std::vector<std::string>& out) {
    // Parts of the wrong shape are skipped rather than reported, since this serves only the list
    // of names. Names come out parent first and may repeat.
    if (!object.is_object()) return;
    if (object.contains("components") && object["components"].is_array())
        for (const ordered_json& c : object["components"])
            if (c.is_object() && c.contains("control") && c["control"].is_string())
                out.push_back(c["control"].get<std::string>());
    if (object.contains("children") && object["children"].is_array())
        for (const ordered_json& child : object["children"]) CollectControls(child, out);
}

}  // namespace

ScreenLoader::ScreenLoader(SpriteLookup sprites, ClipLookup clips)
    : sprites_(std::move(sprites)), clips_(std::move(clips)) {}

void ScreenLoader::Build(GameObject& canvas, UIController& ui) {
    const ordered_json index = ReadContentJson(kIndex);
    if (!index.is_object()) throw ContentError(kIndex, "", "must be an object");
    for (const auto& [key, value] : index.items())
        if (std::find(kIndexKeys.begin(), kIndexKeys.end(), key) == kIndexKeys.end())
            throw ContentError(kIndex, key,
                               "is not a key of the screens' index (defaults, screens, templates, "
                               "UIController, links)");
    CheckDefaults(index);
    SegmentDescription::Options options;
    // Points into the local index. That is enough, because Read copies the default values into
    // each description, so the templates that outlive this call hold no reference to it.
    if (index.contains("defaults")) options.defaults = &index["defaults"];
    options.defaultsFile = kIndex;

    BuildContext lookups;
    lookups.sprite = sprites_;
    lookups.clip = clips_;
    // Searches templates_ at the time of the call, so a template may name one that is listed after
    // it. It captures this, so the loader has to stay alive and at its address as long as a
    // template can still be built.
    lookups.objectTemplate = [this](const std::string& name) -> std::shared_ptr<ObjectTemplate> {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : it->second;
    };
    for (const std::string& name : Names(index, "templates")) {
        // Held by shared_ptr so that copies of the callback below share one parsed description. A
        // file that does not parse fails here, at start-up, and not when the first copy is made.
        auto description = std::make_shared<const SegmentDescription>(
            SegmentDescription::Read(FileOf(name), name, ReadContentJson(FileOf(name)), options));
        templates_[name] = std::make_shared<ObjectTemplate>(
            name, [description, lookups](GameObject& root) { description->Build(root, lookups); });
    }

    // Set after the templates are read, so this permission to have "active" on the root is given
    // for screens alone.
    options.rootActive = true;
    std::vector<std::pair<GameObject*, bool>> roots;
    for (const std::string& name : Names(index, "screens")) {
        const std::string file = FileOf(name);
        const SegmentDescription description =
            SegmentDescription::Read(file, name, ReadContentJson(file), options);
        // Objects are created in the order of the "screens" list, which is the drawing order.
        GameObject& root = canvas.scene().CreateObject(name, &canvas.transform());
        root.SetActive(false);
        description.Build(root, lookups);
        // SegmentDescription::Build leaves the root's own flag alone, so it is kept here for the
        // last step.
        roots.emplace_back(&root, description.root().active);
        screens_.push_back({file, &root});
    }

    BuildContext ctx = lookups;
    ctx.file = kIndex;
    // From here paths start at the canvas, so they begin with a screen's name. The screens must
    // all exist by now, or a reference to a later one could not be resolved.
    ctx.root = &canvas;
    if (index.contains("UIController"))
        SetFields("UIController", ui, index["UIController"], ctx.At("UIController"));
    SetLinks(index, ctx);
    // Last, so that no screen becomes active before UIController's fields and the links are set.
    for (const auto& [root, active] : roots) root->SetActive(active);
}

ScreenLoader::Controls ScreenLoader::BindControls(GameObject& canvas, UIController& ui) const {
    // Makes a lookup for one file. The search covers the whole canvas, so a screen may bind a
    // control that belongs to another; the file only serves the error message.
    auto lookup = [&canvas](const std::string& file) -> ControlLookup {
        return [&canvas, file](std::string_view name) -> UIBaseInteractive& {
            // Collected anew on each call, so controls that an earlier binding added under the
            // canvas are found too.
            std::vector<UIBaseInteractive*> controls;
            canvas.GetComponentsInChildren(controls, true);
            for (UIBaseInteractive* control : controls)
                if (control->controlName == name) return *control;
            throw ContentError(file, "",
                               "the screens need a control named \"" + std::string(name) +
                                   "\" (a control component with \"control\": \"" +
                                   std::string(name) + "\")");
        };
    };
    for (const Screen& screen : screens_) {
        std::vector<UIBaseScreen*> screens;
        screen.root->GetComponentsInChildren(screens, true);
        for (UIBaseScreen* s : screens) s->BindControls(lookup(screen.file));
    }
    ui.BindControls(lookup(kIndex));

    // Gathered after the binding, so the map also holds controls that were created or named during
    // it.
    Controls named;
    for (const Screen& screen : screens_) {
        std::vector<UIBaseInteractive*> controls;
        screen.root->GetComponentsInChildren(controls, true);
        for (UIBaseInteractive* control : controls) {
            if (control->controlName.empty()) continue;
            // emplace refuses a key that is already present. Names must be unique across all
            // screens, not just within one, and the error names the file of the later screen.
            if (!named.emplace(control->controlName, &control->gameObject()).second)
                throw ContentError(screen.file, "",
                                   "has a second control named \"" + control->controlName + "\"");
        }
    }
    return named;
}

std::vector<std::string> ScreenLoader::ControlNames() {
    std::vector<std::string> names;
    // The try spans both loops: the first file that fails ends the search, and the names gathered
    // until then are returned.
    try {
        const ordered_json index = ReadContentJson(kIndex);
        if (!index.is_object()) return names;
        for (const char* key : {"screens", "templates"})
            for (const std::string& name : Names(index, key))
                CollectControls(ReadContentJson(FileOf(name)), names);
    } catch (const ContentError&) {
        // The list is for the command line; start-up reports the file that is wrong.
    }
    return names;
}

bool ScreenLoader::IsControlName(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names) {
        if (known == name) return true;
        if (!known.ends_with(".N")) continue;
        // Drops only the N and keeps the dot: "shop.item.N" gives "shop.item.", so "shop.item.3"
        // and "shop.item.12" match. "shop.item." has no digits and fails the size test, and
        // "shop.item.3a" fails the digit test.
        const std::string_view prefix(known.data(), known.size() - 1);
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

}  // namespace hoopfall
