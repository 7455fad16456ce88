/*
 * Checks the segment loader at three levels: parsing a tree held in memory, loading a folder of
 * files, and starting the whole game. The in-memory tests build a small valid segment, or break it
 * in one place and compare the error line. The folder tests write files into a scratch content
 * folder and ask for certain indices. The last tests start the app in this process and then the
 * program itself, to show that a loading error stops start-up.
 */
#include <gtest/gtest.h>

#include "GameProcess.h"
#include "content/ScratchContent.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "app/GameApp.h"
#include "content/ComponentRegistry.h"
#include "content/SegmentLoader.h"
#include "pieces/Basket.h"
#include "pieces/TrapGroup.h"
#include "platform/BoxCollider2D.h"
#include "platform/ContentError.h"
#include "platform/ContentFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

/// A small but complete segment: markers, a hoop with its triggers and rim, and one bar.
ordered_json SmallSegment() {
    // Tests below rely on these numbers and on the order of the children: Marks is 0, Hoop is 1
    // and Bar is 2. Marks is shifted to [1, 2] so that a marker's local and world positions
    // differ.
    return ordered_json::parse(R"({
      "components": [{"type": "TrapGroup", "basket": "Hoop", "revivePoint": "Marks/Revive",
                      "reversePoint": "Marks/Item", "lowestTransform": "Marks/Low"}],
      "children": [
        {"name": "Marks", "position": [1, 2], "children": [
          {"name": "Revive", "position": [0, -1]}, {"name": "Item"}, {"name": "Low", "position": [0, -5]}]},
        {"name": "Hoop", "position": [0, -3], "components": [
          {"type": "Basket", "colliders": ["Hoop/Top", "Hoop/Bot", "Hoop/Rim"]}],
         "children": [
          {"name": "Top", "tag": "BasketTop", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
          {"name": "Bot", "tag": "BasketBot", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
          {"name": "Rim", "tag": "BasketEdge", "components": [{"type": "CircleCollider2D", "radius": 0.06}]}]},
        {"name": "Bar", "tag": "Trap", "layer": "Ignore Raycast", "active": false, "rotation": [180, 0, 30],
         "scale": 0.5, "components": [
          {"type": "SpriteRenderer", "sprite": "White", "drawMode": "Sliced", "size": [2, 0.2], "enabled": false},
          {"type": "BoxCollider2D", "size": [2, 0.2]}]}
      ]})");
}

/// Builds one copy of `root` read as segment 5; returns the copy's root.
GameObject& Build(Scene& scene, const ordered_json& root) {
    RegisterGameComponents();
    // The sound lookup returns null for any name; the small segment uses no sounds.
    SegmentLoader loader([](const std::string& name) { return SpriteLibrary::Global().Get(name); },
                         [](const std::string&) { return nullptr; });
    // The tree comes from memory, and the path given here is the one that error lines begin with.
    auto recipe = loader.Parse("segments/TrapGroup5.json", "TrapGroup5", root);
    // The recipe is a local that ends with this function, while the copy lives on in the scene, so
    // the scene must outlast the returned reference.
    return recipe->Instantiate(scene, nullptr);
}

/// The error a wrong segment gives, or "" when it builds.
std::string ErrorOf(const ordered_json& root) {
    // A fresh engine per call, so nothing from a half-built segment reaches the next case.
    Engine engine;
    try {
        Build(engine.scene(), root);
    } catch (const ContentError& e) {
        // Parsing and building both run inside the try, so a fault found at either step ends up
        // here. An exception of another type passes through and fails the test.
        return e.what();
    }
    return "";
}

}  // namespace

TEST(SegmentLoader, BuildsEachCopyWithItsOwnObjectsComponentsAndFields) {
    Engine engine;
    // Two copies share one scene, so a reference resolved by name across the scene could land in
    // the wrong copy. The loop checks both.
    GameObject& a = Build(engine.scene(), SmallSegment());
    GameObject& b = Build(engine.scene(), SmallSegment());
    EXPECT_EQ(a.name(), "TrapGroup5");
    for (GameObject* copy : {&a, &b}) {
        TrapGroup* group = copy->GetComponent<TrapGroup>();
        ASSERT_NE(group, nullptr);
        // References land inside the copy they belong to.
        EXPECT_EQ(&group->basket->gameObject(), &copy->transform().Find("Hoop")->gameObject());
        EXPECT_EQ(group->revivePoint, copy->transform().Find("Marks/Revive"));
        ASSERT_EQ(group->basket->colliders.size(), 3u);
        EXPECT_EQ(&group->basket->colliders[1]->gameObject(),
                  &copy->transform().Find("Hoop/Bot")->gameObject());
        // A world height: the parent Marks at 2 plus the marker's own -1 gives 1.
        EXPECT_FLOAT_EQ(group->GetRevivePoint().y, 1.0f);
    }
    GameObject& bar = a.transform().Find("Bar")->gameObject();
    EXPECT_EQ(bar.tag(), "Trap");
    // The file names the layer "Ignore Raycast"; the object stores its number, 2.
    EXPECT_EQ(bar.layer(), 2);
    // An inactive object is still built in full, so its components can be read below.
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(bar.transform().localEulerAngles(), (Vector3{180.0f, 0.0f, 30.0f}));
    // A single number in the file scales x and y; z stays 1.
    EXPECT_EQ(bar.transform().localScale(), (Vector3{0.5f, 0.5f, 1.0f}));
    auto* picture = bar.GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite(), SpriteLibrary::Global().Get("White"));
    EXPECT_EQ(picture->size(), (Vector2{2.0f, 0.2f}));
    EXPECT_FALSE(picture->enabled());
    EXPECT_EQ(bar.GetComponent<BoxCollider2D>()->size(), (Vector2{2.0f, 0.2f}));
    // Hoop has no "active" key, so this shows the default.
    EXPECT_TRUE(a.transform().Find("Hoop")->gameObject().activeSelf());
}

TEST(SegmentLoader, AWrongSegmentGivesOneLineWithTheFileThePathAndTheFault) {
    using Edit = std::function<void(ordered_json&)>;
    struct Case {
        Edit edit;
        std::string line;
    };
    // The reference in the return type matters: returning by value would edit a copy and leave the
    // segment whole.
    auto bar = [](ordered_json& j) -> ordered_json& { return j["children"][2]; };
    const Case cases[] = {
        {[&](ordered_json& j) { bar(j)["components"][1]["type"] = "BoxCollider"; },
         "Bar.components[1].type: \"BoxCollider\" is not a component type of the game"},
        {[&](ordered_json& j) { bar(j)["components"][1]["sise"] = 1; },
         "Bar.components[1].sise: BoxCollider2D has no field \"sise\""},
        {[&](ordered_json& j) { bar(j)["components"][1]["size"] = "big"; },
         "Bar.components[1].size: must be [x, y]"},
        {[&](ordered_json& j) { bar(j)["components"][0]["sprite"] = "Nothing"; },
         "Bar.components[0].sprite: names the picture \"Nothing\", which does not exist"},
        {[&](ordered_json& j) { j["components"][0]["basket"] = "Hop"; },
         "components[0].basket: refers to \"Hop\", which is not an object of this template"},
        {[&](ordered_json& j) { j["components"][0]["basket"] = "Marks"; },
         "components[0].basket: refers to \"Marks\", which has no component of the needed type"},
        {[&](ordered_json& j) { j["components"][0].erase("basket"); },
         "components[0].basket: must be set: every segment has a main hoop"},
        {[&](ordered_json& j) {
             // Child 2 of Marks is Low. Raised to y 4, it no longer lies below the origin.
             j["children"][0]["children"][2]["position"] = {0, 4};
         },
         "components[0].lowestTransform: must lie below the segment's origin, its top"},
        {[&](ordered_json& j) {
             // Leaves out Hoop/Bot. The object is still in the tree, but the hoop's own list
             // decides.
             j["children"][1]["components"][0]["colliders"] = {"Hoop/Top", "Hoop/Rim"};
         },
         "Hoop.Basket: needs a trigger tagged BasketBot among its colliders, on a direct child"},
        {[&](ordered_json& j) { bar(j)["tag"] = "Trapp"; },
         "Bar.tag: \"Trapp\" is not a tag of the game"},
        {[&](ordered_json& j) { bar(j)["colour"] = "red"; },
         "Bar: has the unknown key \"colour\" (an object has name, tag, layer, active, position, "
         "rotation, scale, "
         "components and children)"},
        {[&](ordered_json& j) { j["children"][0]["children"][1]["position"] = 3; },
         "Marks/Item.position: must be [x, y] or [x, y, z]"},
        {[&](ordered_json& j) {
             // The newcomer is fourth, hence children[3]. The error uses the index because the
             // name no longer tells the two apart.
             j["children"].push_back({{"name", "Bar"}});
         },
         "children[3]: is a second child named \"Bar\"; paths need one object per name"},
        {[&](ordered_json& j) { j["components"].erase(0); },
         "components: the segment needs a TrapGroup component on its root"},
    };
    // The unedited segment has to build, or the errors below would prove nothing about the edits.
    EXPECT_EQ(ErrorOf(SmallSegment()), "");
    for (const Case& c : cases) {
        // A new tree per case, so a case cannot inherit an earlier fault.
        ordered_json root = SmallSegment();
        c.edit(root);
        EXPECT_EQ(ErrorOf(root), "segments/TrapGroup5.json: " + c.line);
    }
}

TEST(SegmentLoader, CopiesReuseAnAuthoredFileAndEveryDrawableIndexNeedsOne) {
    // Starts without the game's segments, so the files written here are the whole folder.
    ScratchContent content;
    content.Write("segments/TrapGroup0.json", SmallSegment().dump());
    content.Write("segments/TrapGroup1.json", R"({"copyOf": "TrapGroup0"})");
    RegisterGameComponents();
    SegmentLoader loader([](const std::string& name) { return SpriteLibrary::Global().Get(name); },
                         [](const std::string&) { return nullptr; });
    auto templates = loader.LoadAll({0, 1});
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0]->name(), "TrapGroup0");
    EXPECT_EQ(templates[1]->name(), "TrapGroup1");
    Engine engine;
    // The copy goes by its own name but has the tree of TrapGroup0, hoop reference included.
    GameObject& copy = templates[1]->Instantiate(engine.scene(), nullptr);
    EXPECT_EQ(copy.name(), "TrapGroup1");
    EXPECT_NE(copy.GetComponent<TrapGroup>()->basket, nullptr);

    // Loads again from the folder on each call, so the steps below can rewrite one file and ask
    // anew.
    auto errorOf = [&](std::vector<int> required) -> std::string {
        try {
            loader.LoadAll(required);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(errorOf({0, 1, 2}),
              "segments/TrapGroup2.json: is missing: the stage can draw segment 2");
    // TrapGroup1 is itself a copy, so it cannot serve as a source; a copy has to name an authored
    // file directly.
    content.Write("segments/TrapGroup2.json", R"({"copyOf": "TrapGroup1"})");
    EXPECT_EQ(errorOf({0, 1, 2}),
              "segments/TrapGroup2.json: copyOf: \"TrapGroup1\" is not an authored segment file");
    content.Write("segments/TrapGroup2.json", R"({"copyOf": "TrapGroup0", "scale": 2})");
    EXPECT_EQ(errorOf({0, 1, 2}), "segments/TrapGroup2.json: a copy holds nothing but \"copyOf\"");
    content.Write("segments/TrapGroup2.json", "{ not json");
    // Index 2 is not asked for, yet its broken file is reported: files in the folder are checked
    // whether required or not. The rfind call with position 0 tests how the line begins, as the
    // rest is the parser's own wording.
    EXPECT_EQ(errorOf({0}).rfind("segments/TrapGroup2.json: is not valid JSON", 0), 0u);
    // The broken file goes first, so that the badly named one is the sole fault left.
    fs::remove(content.root / "segments/TrapGroup2.json");
    content.Write("segments/Notes.txt", "");
    EXPECT_EQ(errorOf({0}),
              "segments/Notes.txt: is not named TrapGroup<index>.json, as segment files are");
}

TEST(SegmentLoader, TheGameDoesNotStartOnAWrongOrMissingSegment) {
    // Needs the full game content, because the whole app starts and not just the loader.
    ScratchContent content(true);
    ordered_json broken = SmallSegment();
    broken["children"][2]["components"][1]["size"] = "wide";
    content.Write("segments/TrapGroup-2.json", broken.dump());

    auto startError = [](std::vector<std::pair<std::string, std::string>> sets) {
        GameOptions options;
        options.headless = true;
        options.sets = std::move(sets);
        GameApp app(options);
        std::string error;
        EXPECT_FALSE(app.Start(error));
        return error;
    };
    EXPECT_EQ(startError({}), "segments/TrapGroup-2.json: Bar.components[1].size: must be [x, y]");
    // Repairs the first fault before the next is made, so each start meets a single one.
    content.Write("segments/TrapGroup-2.json", "{\"copyOf\": \"TrapGroup0\"}");
    fs::remove(content.root / "segments/TrapGroup42.json");
    EXPECT_EQ(startError({}),
              "segments/TrapGroup42.json: is missing: the stage can draw segment 42");
    content.Write("segments/TrapGroup42.json", "{\"copyOf\": \"TrapGroup0\"}");
    // The setting adds an index to those the stage can draw, and a file is then required for it: 5
    // has one, 120 does not.
    EXPECT_EQ(startError({{"StageManager.VideoTrapIndexes", "5,120"}}),
              "segments/TrapGroup120.json: is missing: the stage can draw segment 120");
}

TEST(SegmentLoader, TheBinaryReportsAWrongSegmentSetUpInOneLineAndExitsWithOne) {
    auto [out, status] =
        RunGameProcess("--headless --frames 5 --set StageManager.VideoTrapIndexes=3,200 2>&1");
    // The value is a well-formed list of whole numbers, so it gets past the command-line check
    // that exits with 2. The missing file shows up later, when content is loaded, and that gives
    // 1.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out,
              "hoopfall: segments/TrapGroup200.json: is missing: the stage can draw segment 200\n");
}
