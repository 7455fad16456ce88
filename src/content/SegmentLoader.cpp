/*
 * Turns segment JSON into object templates in two stages: files are read into descriptions once,
 * and copies are built and checked whenever a template's builder runs. LoadAll lists the folder,
 * parses the files, sorts them by index, reads the authored ones and resolves copies last, so a
 * copy can share a description that is already read. Parallel jobs write only to slots of their
 * own and store their exceptions there; the calling thread looks at both after Wait, so thread
 * timing does not decide which error is reported. Parse takes the same route for a single JSON
 * value.
 */
#include "content/SegmentLoader.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <map>
#include <optional>

#include "content/JsonReader.h"
#include "pieces/Basket.h"
#include "pieces/PieceLook.h"
#include "pieces/TrapGroup.h"
#include "platform/Collider2D.h"
#include "platform/ContentError.h"
#include "platform/ContentFolder.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/TaskGroup.h"
#include "stage/Constants.h"
#include "stage/TrapGroupNames.h"

namespace hoopfall {

using namespace platform;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kPrefix = "TrapGroup";

/// The path of `object` under `root` by names, as content writes it ("" for the root).
std::string PathUnder(const GameObject& root, const GameObject& object) {
    std::string path;
    // Walks up the parents and puts each name in front: for Top inside Hoop the path is "Top",
    // then "Hoop/Top". The null test ends the walk for an object that is not under `root`, which
    // then gets its path from its topmost ancestor.
    for (const GameObject* o = &object; o && o != &root; o = o->parentObject())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

/// The JSON path of the root's TrapGroup component, for errors about its fields.
std::string TrapGroupPath(const SegmentDescription& description) {
    const auto& components = description.root().components;
    // The position in the description is the one the file's author sees, so a TrapGroup written
    // third gives "components[2]". Without one the plain list name is returned.
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].entry->type == "TrapGroup")
            return "components[" + std::to_string(i) + "]";
    return "components";
}

/// A hoop needs its two triggers as direct children and a rim, all in its collider list: the
/// ball's pass and the rim rule rely on exactly that.
void CheckHoop(const SegmentDescription& description, const GameObject& root, const Basket& hoop) {
    const std::string where = PathUnder(root, hoop.gameObject());
    // `trigger` and `child` each add a demand when true; false means "do not care", so a rim
    // passes whether or not it is a trigger and at any depth. Null entries in the list are
    // skipped.
    auto listed = [&](std::string_view tag, bool trigger, bool child) {
        for (const Collider2D* c : hoop.colliders) {
            if (!c || !c->gameObject().CompareTag(tag)) continue;
            if (trigger && !c->isTrigger()) continue;
            if (child && c->gameObject().parentObject() != &hoop.gameObject()) continue;
            return true;
        }
        return false;
    };
    // `where` is empty when the hoop sits on the root itself, giving "Basket"; a hoop on the child
    // Hoop gives "Hoop.Basket".
    const std::string path = where.empty() ? "Basket" : where + ".Basket";
    if (!listed(Constants::Tag::BasketTop, true, true))
        throw ContentError(
            description.file(), path,
            "needs a trigger tagged BasketTop among its colliders, on a direct child");
    if (!listed(Constants::Tag::BasketBot, true, true))
        throw ContentError(
            description.file(), path,
            "needs a trigger tagged BasketBot among its colliders, on a direct child");
    if (!listed(Constants::Tag::BasketEdge, false, false))
        throw ContentError(description.file(), path,
                           "needs a rim collider tagged BasketEdge among its colliders");
}

/// The pieces every segment needs, checked on the built copy.
void CheckSegment(const SegmentDescription& description, GameObject& root) {
    // Comes first because every later check reads through `group`.
    const TrapGroup* group = root.GetComponent<TrapGroup>();
    if (!group)
        throw ContentError(description.file(), "components",
                           "the segment needs a TrapGroup component on its root");
    const std::string at = TrapGroupPath(description);
    // Takes `const void*` so that pointers of different types share one check. It throws at the
    // first unset field, with a path such as "components[0].basket".
    auto require = [&](const void* field, const char* name, const char* why) {
        if (!field)
            throw ContentError(description.file(), at + "." + name,
                               std::string("must be set: ") + why);
    };
    require(group->basket, "basket", "every segment has a main hoop");
    require(group->revivePoint, "revivePoint", "a revive puts the ball there");
    require(group->reversePoint, "reversePoint", "the special item is placed there");
    require(group->lowestTransform, "lowestTransform", "the next segment starts there");
    // A negative TutID means the segment has no hint, so tutPoint may stay unset; 0 already counts
    // as a hint.
    if (group->TutID >= 0)
        require(group->tutPoint, "tutPoint", "a segment with a hint shows it there");
    // Has to follow the `require` for lowestTransform, which it dereferences. Equal heights are
    // refused too: with the root at y 0, a point at 0 throws and one at -5 passes.
    if (group->lowestTransform->position().y >= root.transform().position().y)
        throw ContentError(description.file(), at + ".lowestTransform",
                           "must lie below the segment's origin, its top");
    for (const Collider2D* c : group->TutColliders)
        if (c && !c->gameObject().CompareTag(Constants::Tag::InteractiveBlock))
            throw ContentError(
                description.file(), at + ".TutColliders",
                "\"" + PathUnder(root, c->gameObject()) +
                    "\" must be tagged InteractiveBlock: the ball checks only those");
    std::vector<Basket*> hoops;
    root.GetComponentsInChildren(hoops, true);
    // Covers each Basket found in the tree, not just the main one in group->basket.
    for (const Basket* hoop : hoops) CheckHoop(description, root, *hoop);
}

/// The index of "TrapGroup<index>.json", or nothing for another name.
std::optional<int> IndexOfFile(const std::string& name) {
    const std::string_view text(name);
    if (!text.starts_with(kPrefix) || !text.ends_with(".json")) return std::nullopt;
    // The 5 is the length of ".json": "TrapGroup12.json" has 16 characters, so 16 - 9 - 5 leaves
    // the 2 of "12". Prefix and suffix cannot overlap, so after the test above the length cannot
    // go below zero.
    const std::string_view digits = text.substr(kPrefix.size(), text.size() - kPrefix.size() - 5);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops quietly at the first character that is not a digit, so "12a" would pass as
    // 12 without the `end` test. A number too big for int sets `ec`.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    // One spelling per index means that two file names cannot claim the same entry of `files` in
    // LoadAll.
    if (std::to_string(index) != digits) return std::nullopt;  // "TrapGroup07" or "TrapGroup+7"
    return index;
}

}  // namespace

SegmentLoader::SegmentLoader(SpriteLookup sprites, ClipLookup clips)
    : sprites_(std::move(sprites)), clips_(std::move(clips)) {}

// The inverse of IndexOfFile, except that the folder is included here and must be left off there.
std::string SegmentLoader::FileOf(int index) {
    return std::string(kFolder) + "/" + std::string(kPrefix) + std::to_string(index) + ".json";
}

std::shared_ptr<ObjectTemplate> SegmentLoader::MakeTemplate(
    std::string name, std::shared_ptr<const SegmentDescription> description) const {
    BuildContext lookups;
    lookups.sprite = sprites_;
    lookups.clip = clips_;
    // Captures by value: the template shares ownership of the description and has its own lookups,
    // so it does not depend on this loader staying alive.
    return std::make_shared<ObjectTemplate>(name, [description, lookups](GameObject& root) {
        description->Build(root, lookups);
        // Needs the finished tree, so it follows Build. PieceLook is added last, and a copy that
        // fails the check never gets one.
        CheckSegment(*description, root);
        root.AddComponent<PieceLook>().Collect();
    });
}

std::shared_ptr<ObjectTemplate> SegmentLoader::Parse(const std::string& file,
                                                     const std::string& templateName,
                                                     const ordered_json& root) const {
    return MakeTemplate(templateName, std::make_shared<const SegmentDescription>(
                                          SegmentDescription::Read(file, templateName, root)));
}

std::vector<std::shared_ptr<ObjectTemplate>> SegmentLoader::LoadAll(
    const std::vector<int>& required) const {
    // Reading and parsing is most of the loading, so the files are parsed side by side; the
    // first wrong file in the listing's order is still the one reported.
    const std::vector<std::string> names = ContentFolder::List(kFolder);
    // Both vectors get their full size before a job starts, so each job writes its own element
    // without a lock and no element moves.
    std::vector<ordered_json> parsed(names.size());
    std::vector<std::exception_ptr> failures(names.size());
    {
        TaskGroup reading;
        for (size_t i = 0; i < names.size(); ++i) {
            reading.Run([&parsed, &failures, &names, i] {
                try {
                    parsed[i] = JsonReader::ReadContent(std::string(kFolder) + "/" + names[i]);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            });
        }
        reading.Wait();
    }
    std::map<int, ordered_json> files;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string file = std::string(kFolder) + "/" + names[i];
        const std::optional<int> index = IndexOfFile(names[i]);
        // The name is judged before the parse result, so a misnamed file with broken JSON is
        // reported for its name.
        if (!index)
            throw ContentError(file, "",
                               "is not named TrapGroup<index>.json, as segment files are");
        if (failures[i]) std::rethrow_exception(failures[i]);
        // The map orders by number, so the loops below visit 2 before 10 whatever order the
        // listing had.
        files[*index] = std::move(parsed[i]);
    }
    for (int index : required)
        if (!files.count(index))
            throw ContentError(FileOf(index), "",
                               "is missing: the stage can draw segment " + std::to_string(index));

    // Authored segments first, then the files that copy one of them.
    // They are read side by side too, and the first wrong one in index order is reported.
    std::map<int, std::shared_ptr<const SegmentDescription>> descriptions;
    std::map<int, std::exception_ptr> readFailures;
    for (const auto& [index, root] : files) {
        // A root that is not an object counts as authored and is left for Read to deal with.
        if (root.is_object() && root.contains("copyOf")) continue;
        // Creates the entries, still null, before the jobs start. Jobs keep references into these
        // maps, and a key's presence marks the index as authored.
        descriptions[index];
        readFailures[index];
    }
    {
        TaskGroup reading;
        for (const auto& file : files) {
            // Named copies, not structured bindings: clang 14 cannot capture those.
            const int index = file.first;
            const ordered_json& root = file.second;
            // Tests with `count` because operator[] would add an entry for a copy. The lookups
            // below find existing keys, so the maps do not change while jobs run.
            if (!descriptions.count(index)) continue;
            // The names table grows on first use, so names are looked up here, not in the jobs.
            reading.Run([index, name = std::string(TrapGroupNames::Of(index)), &root,
                         &description = descriptions[index], &failure = readFailures[index]] {
                try {
                    description = std::make_shared<const SegmentDescription>(
                        SegmentDescription::Read(FileOf(index), name, root));
                } catch (...) {
                    failure = std::current_exception();
                }
            });
        }
        reading.Wait();
    }
    for (const auto& [index, failure] : readFailures)
        if (failure) std::rethrow_exception(failure);
    std::vector<std::shared_ptr<ObjectTemplate>> templates;
    for (const auto& [index, root] : files) {
        const std::string file = FileOf(index);
        // The same test as in the first pass, negated, so `at` finds an entry; it is not null,
        // since failures were rethrown above.
        if (!root.is_object() || !root.contains("copyOf")) {
            templates.push_back(
                MakeTemplate(std::string(TrapGroupNames::Of(index)), descriptions.at(index)));
            continue;
        }
        // Refuses extra keys instead of ignoring them: {"copyOf": "TrapGroup7", "tag": "x"} has
        // size 2 and throws.
        if (root.size() != 1) throw ContentError(file, "", "a copy holds nothing but \"copyOf\"");
        const ordered_json& source = root["copyOf"];
        // Adding ".json" reuses the file name rule, so "TrapGroup7" gives 7 and "TrapGroup07"
        // gives nothing. A value that is not a string never reaches `get`.
        const std::optional<int> from =
            source.is_string() ? IndexOfFile(source.get<std::string>() + ".json") : std::nullopt;
        if (!from) throw ContentError(file, "copyOf", "must name a segment, like \"TrapGroup7\"");
        // Only authored files have descriptions, so a copy of a copy, or of itself, is refused and
        // no chain needs following.
        if (!descriptions.count(*from))
            throw ContentError(
                file, "copyOf",
                "\"" + source.get<std::string>() + "\" is not an authored segment file");
        // The copy builds the authored tree under its own name; errors keep naming the source file.
        templates.push_back(
            MakeTemplate(std::string(TrapGroupNames::Of(index)), descriptions.at(*from)));
    }
    return templates;
}

}  // namespace hoopfall
