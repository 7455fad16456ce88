/*
 * Parses an object tree from JSON into a checked description, and builds live copies of it as
 * often as needed. Read sends the tree through Reader, which enforces names and limits and
 * resolves component types and fields to their registry entries, so unknown ones fail before any
 * object exists. Build then works in passes over the whole tree: objects, components, field
 * values, active flags. Field values stay JSON until Build hands them to their setters, so each is
 * stored with the path and file that an error there should name. Descriptions point into the
 * registry, whose entries must outlive them.
 */
#include "content/SegmentDescription.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "content/JsonReader.h"
#include "platform/Component.h"
#include "platform/ContentError.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "stage/Constants.h"

namespace hoopfall {

using namespace platform;
using nlohmann::ordered_json;

namespace {

using Tag = Constants::Tag;

// The texts accepted for "tag". A tag added to Constants also needs an entry here and a larger
// array size, or content that uses it is refused.
constexpr std::array<std::string_view, 15> kTags = {
    "Untagged",          Tag::Player,           Tag::BasketTop, Tag::BasketBot, Tag::Trap,
    Tag::NormalBlock,    Tag::InteractiveBlock, Tag::Border,    Tag::Lock,      Tag::BasketEdge,
    Tag::ReverseGravity, Tag::LuckySpin,        Tag::Star,      Tag::TopBorder, Tag::BottomBorder};

/// Limits of one segment tree: the shipped ones are at most 3 levels deep with 32 objects.
constexpr int kMaxTreeDepth = 12;
// Counts the objects of the whole tree, the root included, not those of one level.
constexpr size_t kMaxObjects = 1024;
constexpr size_t kMaxComponentsPerObject = 32;

constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

/// Reads one segment file, keeping the file name and building error paths as it descends.
class Reader {
  public:
    Reader(std::string file, const SegmentDescription::Options& options)
        : file_(std::move(file)), options_(options) {}

    // Being noreturn, it lets callers use a value right after its check without an else branch.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw ContentError(file_, path, what);
    }

    // Keys are joined with "." and child objects with "/", so a tag error reads "Hoop/Rim.tag", or
    // just "tag" on the root, whose path is empty.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    float Number(const ordered_json& j, const std::string& path) const {
        return JsonReader(file_, path).Float(j);
    }

    /// [x, y] or [x, y, z]; a missing z is `z`.
    Vector3 Vector(const ordered_json& j, const std::string& path, float z) const {
        // The form is checked before the numbers are read, so the message describes the whole
        // vector. The fallback z is 0 for positions and rotations but 1 for scales, where 0 would
        // flatten the object.
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            Fail(path, "must be [x, y] or [x, y, z]");
        for (const auto& n : j)
            if (!n.is_number()) Fail(path, "must be [x, y] or [x, y, z] of numbers");
        return {Number(j[0], path), Number(j[1], path), j.size() == 3 ? Number(j[2], path) : z};
    }

    // Fills out from j and calls itself for each child. The caller sets out.name; absent keys
    // leave the defaults of out untouched.
    void ReadObject(const ordered_json& j, const std::string& path, SegmentDescription::Object& out,
                    int depth = 0) {
        if (!j.is_object()) Fail(path, "must be an object");
        // The root has depth 0, so depth 12 is still accepted and 13 fails. Checking on entry also
        // bounds the recursion.
        if (depth > kMaxTreeDepth)
            Fail(path, "lies deeper than " + std::to_string(kMaxTreeDepth) +
                           " levels of children, the most a segment may have");
        // Incremented before the comparison: the 1024th object passes and the 1025th fails.
        if (++objects_ > kMaxObjects)
            Fail(path,
                 "is one object too many: a segment holds at most " + std::to_string(kMaxObjects));
        // Unknown keys are errors, so a misspelt "postion" does not silently leave the object at
        // its default place.
        for (const auto& [key, value] : j.items())
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
                Fail(path,
                     "has the unknown key \"" + key +
                         "\" (an object has name, tag, layer, active, position, rotation, scale, "
                         "components and children)");
        if (j.contains("tag")) {
            const ordered_json& tag = j["tag"];
            if (!tag.is_string()) Fail(Join(path, "tag"), "must be a text");
            const std::string text = tag.get<std::string>();
            if (std::find(kTags.begin(), kTags.end(), text) == kTags.end())
                Fail(Join(path, "tag"), "\"" + text + "\" is not a tag of the game");
            out.tag = text;
        }
        if (j.contains("layer")) {
            const ordered_json& layer = j["layer"];
            if (layer.is_string() && layer.get<std::string>() == "Ignore Raycast")
                out.layer = Physics2D::kIgnoreRaycastLayer;
            else if (layer.is_string() && layer.get<std::string>() == "Default")
                out.layer = 0;
            else if (layer.is_number_unsigned() && layer.get<std::uint64_t>() < 32)
                out.layer = static_cast<int>(layer.get<std::uint64_t>());
            else
                Fail(Join(path, "layer"),
                     "must be a layer from 0 to 31, \"Default\" or \"Ignore Raycast\"");
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(Join(path, "active"), "must be true or false");
            out.active = j["active"].get<bool>();
        }
        if (j.contains("position"))
            out.position = Vector(j["position"], Join(path, "position"), 0.0f);
        if (j.contains("rotation")) {
            const ordered_json& r = j["rotation"];
            // A single number is a turn about z, the usual case in 2D: 45 gives {0, 0, 45}.
            out.euler = r.is_number() ? Vector3{0.0f, 0.0f, Number(r, Join(path, "rotation"))}
                                      : Vector(r, Join(path, "rotation"), 0.0f);
        }
        if (j.contains("scale")) {
            const ordered_json& s = j["scale"];
            if (s.is_number()) {
                // A single number scales x and y and leaves z at 1: 2 gives {2, 2, 1}.
                const float both = Number(s, Join(path, "scale"));
                out.scale = {both, both, 1.0f};
            } else {
                out.scale = Vector(s, Join(path, "scale"), 1.0f);
            }
        }
        if (j.contains("components")) {
            const ordered_json& list = j["components"];
            JsonReader(file_, Join(path, "components")).List(list, kMaxComponentsPerObject);
            for (size_t i = 0; i < list.size(); ++i)
                out.components.push_back(
                    ReadComponent(list[i], Join(path, "components[" + std::to_string(i) + "]")));
        }
        if (j.contains("children")) {
            const ordered_json& list = j["children"];
            JsonReader(file_, Join(path, "children")).List(list, kMaxObjects);
            for (size_t i = 0; i < list.size(); ++i) {
                const ordered_json& child = list[i];
                // Names the child by index, because its name is not checked yet. Once it is, the
                // child's path uses the name, as in "Hoop/Rim".
                const std::string where = path.empty()
                                              ? "children[" + std::to_string(i) + "]"
                                              : path + "/children[" + std::to_string(i) + "]";
                if (!child.is_object()) Fail(where, "must be an object");
                if (!child.contains("name") || !child["name"].is_string() ||
                    child["name"].get<std::string>().empty())
                    Fail(where, "needs a name");
                const std::string name = child["name"].get<std::string>();
                if (name.find('/') != std::string::npos)
                    Fail(where, "has a name with \"/\", which paths use");
                // Only siblings are compared; the same name may appear again under another parent,
                // where its path differs.
                for (const SegmentDescription::Object& sibling : out.children)
                    if (sibling.name == name)
                        Fail(where, "is a second child named \"" + name +
                                        "\"; paths need one object per name");
                // Completed in a local and moved in afterwards, so no reference into out.children
                // is held while that vector grows.
                SegmentDescription::Object childDescription;
                childDescription.name = name;
                ReadObject(child, path.empty() ? name : path + "/" + name, childDescription,
                           depth + 1);
                out.children.push_back(std::move(childDescription));
            }
        }
    }

    // Resolves one component to its registry entry and collects the fields to set, without
    // touching a live object.
    SegmentDescription::Component ReadComponent(const ordered_json& j,
                                                const std::string& path) const {
        if (!j.is_object()) Fail(path, "must be an object");
        if (!j.contains("type") || !j["type"].is_string())
            Fail(path, "needs a \"type\", the name of a component");
        const std::string type = j["type"].get<std::string>();
        SegmentDescription::Component out;
        out.entry = ComponentRegistry::Global().Find(type);
        if (!out.entry)
            Fail(Join(path, "type"), "\"" + type + "\" is not a component type of the game");
        // Must come before the component's own fields, because Build sets them in list order. With
        // a default of 10 and an own value of 20 the setter runs twice and 20 remains.
        AddDefaults(type, out);
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            // Handled apart from the registered fields; when the key is absent, out.enabled stays
            // empty and Build leaves the component's state alone.
            if (key == "enabled") {
                if (!value.is_boolean()) Fail(Join(path, key), "must be true or false");
                out.enabled = value.get<bool>();
                continue;
            }
            const ComponentRegistry::Field* field = out.entry->FindField(key);
            if (!field) Fail(Join(path, key), type + " has no field \"" + key + "\"");
            // The empty last member means that the value comes from the segment's own file;
            // AddDefaults puts the defaults' file there instead.
            out.fields.push_back({field, nlohmann::json(value), Join(path, key), {}});
        }
        return out;
    }

  private:
    /// The shared field values of `type`, first in the component's list so its own win.
    void AddDefaults(const std::string& type, SegmentDescription::Component& out) const {
        // The contains test is required: operator[] on a const JSON object has undefined behaviour
        // for a missing key.
        if (!options_.defaults || !options_.defaults->contains(type)) return;
        for (const auto& [key, value] : (*options_.defaults)[type].items()) {
            const std::string path = "defaults." + type + "." + key;
            const ComponentRegistry::Field* field = out.entry->FindField(key);
            if (!field)
                throw ContentError(options_.defaultsFile, path,
                                   type + " has no field \"" + key + "\"");
            out.fields.push_back({field, nlohmann::json(value), path, options_.defaultsFile});
        }
    }

    std::string file_;
    // A reference, so the options must outlive the Reader; Read keeps both within one call.
    const SegmentDescription::Options& options_;
    // Shared by the whole recursion, which makes kMaxObjects a limit per file.
    size_t objects_ = 0;
};

// Creates the tree below object and lists each object with its description, parents before
// children, so the root is entry 0. The list points into the description, which must stay in place
// while it is used.
void CreateObjects(GameObject& object, const SegmentDescription::Object& description,
                   std::vector<std::pair<GameObject*, const SegmentDescription::Object*>>& made) {
    object.SetTag(description.tag);
    object.SetLayer(description.layer);
    Transform& t = object.transform();
    t.SetLocalPosition(description.position);
    t.SetLocalEulerAngles(description.euler);
    t.SetLocalScale(description.scale);
    made.emplace_back(&object, &description);
    for (const SegmentDescription::Object& child : description.children) {
        GameObject& childObject = object.scene().CreateObject(child.name, &t);
        // Inactive until the whole copy is built: nothing wakes half-made.
        childObject.SetActive(false);
        CreateObjects(childObject, child, made);
    }
}

}  // namespace

SegmentDescription SegmentDescription::Read(std::string file, std::string rootName,
                                            const ordered_json& root) {
    return Read(std::move(file), std::move(rootName), root, Options());
}

SegmentDescription SegmentDescription::Read(std::string file, std::string rootName,
                                            const ordered_json& root, const Options& options) {
    // The Reader takes its own copy of the file name, so moving file on the next lines does not
    // empty its error messages.
    Reader reader(file, options);
    SegmentDescription description;
    description.file_ = std::move(file);
    if (!root.is_object()) reader.Fail("", "must be an object describing the segment");
    // The name is optional in the file, but when given it must match, so a copied file with a
    // stale name is noticed.
    if (root.contains("name")) {
        if (!root["name"].is_string() || root["name"].get<std::string>() != rootName)
            reader.Fail("name", "must be \"" + rootName + "\", the name of the file");
    }
    if (root.contains("active") && !options.rootActive)
        reader.Fail("active", "cannot be set on the segment itself: the pool activates it");
    description.root_.name = std::move(rootName);
    reader.ReadObject(root, "", description.root_);
    return description;
}

// The root is supplied by the caller, who also decides its name and whether it is active; the last
// loop skips it for that reason.
void SegmentDescription::Build(GameObject& root, const BuildContext& lookups) const {
    std::vector<std::pair<GameObject*, const Object*>> made;
    CreateObjects(root, root_, made);

    // components[i][k] belongs to component k of object i, an index match the field pass relies
    // on. All components are added before any field is set, so a field may refer to an object or
    // component that comes later in the tree.
    std::vector<std::vector<platform::Component*>> components(made.size());
    for (size_t i = 0; i < made.size(); ++i)
        for (const Component& c : made[i].second->components)
            components[i].push_back(&c.entry->add(*made[i].first));

    // Copied so that the caller's lookups stay unchanged. With root set to this copy's root, paths
    // in fields resolve inside the copy being built.
    BuildContext ctx = lookups;
    ctx.file = file_;
    ctx.root = &root;
    for (size_t i = 0; i < made.size(); ++i) {
        const Object& description = *made[i].second;
        for (size_t k = 0; k < description.components.size(); ++k) {
            platform::Component& component = *components[i][k];
            for (const Field& f : description.components[k].fields) {
                ctx.path = f.path;
                // Switched for each field, so a bad shared value is blamed on the defaults' file
                // and not on the segment that inherited it.
                ctx.file = f.file.empty() ? file_ : f.file;
                f.field->set(component, f.value, ctx);
            }
            // Applied after the component's fields, so an enabled component starts with its values
            // in place.
            if (description.components[k].enabled)
                component.SetEnabled(*description.components[k].enabled);
        }
    }
    // The authored active flags, now that every object is complete (the root stays as the pool
    // wants it).
    for (size_t i = 1; i < made.size(); ++i) made[i].first->SetActive(made[i].second->active);
}

}  // namespace hoopfall
