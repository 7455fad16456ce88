/*
 * Checks how screen files are read: the error start-up gives for a wrong one, the control names
 * they yield, and the command line's answer to an unknown control. The start-up cases share a
 * scratch copy of the game's content. Each edits one file's JSON tree, writes it back, starts a
 * headless app in this process, compares the error and restores the file. The command-line case
 * runs the game as a separate process instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "content/ScratchContent.h"
#include "content/ScreenLoader.h"

using namespace hoopfall;
using nlohmann::ordered_json;

namespace {

/// The error start-up gives, or "" when the game starts.
std::string StartError() {
    // A new app is built per call, so an edit written to the content folder beforehand is seen by
    // the next start.
    GameOptions options;
    options.headless = true;
    GameApp app(options);
    std::string error;
    return app.Start(error) ? "" : error;
}

// The ordered type keeps keys in file order, so writing a tree back does not rearrange it. A
// missing or malformed file throws from parse.
ordered_json Read(const ScratchContent& content, const std::string& file) {
    return ordered_json::parse(std::ifstream(content.root / file));
}

/// The first object named `name` in a screen tree.
ordered_json* Find(ordered_json& object, const std::string& name) {
    // The search goes depth first, parent before children. An object without a name counts as "".
    // The result points into the tree, so edits through it change the tree itself.
    if (object.value("name", "") == name) return &object;
    if (object.contains("children"))
        for (ordered_json& child : object["children"])
            if (ordered_json* found = Find(child, name)) return found;
    return nullptr;
}

/// The component of `type` on the object named `name` of a screen tree.
ordered_json& Component(ordered_json& root, const std::string& name, const std::string& type) {
    ordered_json* object = Find(root, name);
    // A reference cannot stand for "not found", so a wrong name in a case throws and fails the
    // test instead of editing nothing.
    if (!object) throw std::runtime_error("no object " + name);
    for (ordered_json& c : (*object)["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + name);
}

}  // namespace

TEST(ScreenLoader, AWrongScreenFileStopsStartUpWithOneLineNamingTheFileAndThePath) {
    ScratchContent content(true);
    // The untouched copy has to start first; otherwise an error below could come from the content
    // and not from the edit.
    ASSERT_EQ(StartError(), "");
    struct Case {
        const char* file;
        std::function<void(ordered_json&)> change;
        std::string error;
    };
    // A renamed control is reported through the name now missing: turning pause.resume into "go"
    // gives an error about pause.resume. The last row lists a screen without a file, and its
    // message holds the full path, so the scratch root is built into the expected text.
    const Case cases[] = {
        {"screens/UIPause.json",
         [](ordered_json& j) { Component(j, "Panel", "Image")["color"] = "blue"; },
         "screens/UIPause.json: Content/Panel.components[1].color: must be a colour like "
         "\"#25DBAE\" or [r, g, b, a]"},
        {"screens/UISettings.json",
         [](ordered_json& j) { Component(j, "Panel", "Image")["colour"] = "#FFFFFF"; },
         "screens/UISettings.json: Content/Panel.components[1].colour: Image has no field "
         "\"colour\""},
        {"screens/UIPause.json",
         [](ordered_json& j) { Component(j, "pause.resume", "UISimpleButton")["control"] = "go"; },
         "screens/UIPause.json: the screens need a control named \"pause.resume\" (a control "
         "component with \"control\": \"pause.resume\")"},
        {"screens/UIHome.json",
         [](ordered_json& j) {
             (*Find(j, "Logo"))["components"].push_back(
                 {{"type", "UIBaseInteractive"}, {"control", "home.rate"}});
         },
         "screens/UIHome.json: has a second control named \"home.rate\""},
        {"screens/UIGame.json",
         [](ordered_json& j) { Component(j, "Swish", "Animator")["states"][0]["pose"] = "Pop"; },
         "screens/UIGame.json: Content/Swish.components[3].states[0].pose: must be one of "
         "TurnClockwise, BonusZoom"},
        {"screens/UIThemeCustomize.json",
         [](ordered_json& j) {
             // This object is the root of its file, so the expected path begins at components with
             // no object name before it.
             Component(j, "UIThemeCustomize", "UIThemeCustomize")["itemTemplate"] = "Card";
         },
         "screens/UIThemeCustomize.json: components[1].itemTemplate: names the template \"Card\", "
         "which does not exist"},
        {"screens/screens.json",
         [](ordered_json& j) { j["defaults"]["Text"]["colour"] = "#FFFFFF"; },
         "screens/screens.json: defaults.Text.colour: Text has no field \"colour\""},
        {"screens/screens.json", [](ordered_json& j) { j["UIController"]["homeUI"] = "UIHom"; },
         "screens/screens.json: UIController.homeUI: refers to \"UIHom\", which is not an object "
         "of this template"},
        {"screens/screens.json", [](ordered_json& j) { j["screens"].push_back("UIMissing"); },
         "screens/UIMissing.json: cannot be read from " + content.root.string() +
             "/screens/UIMissing.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The edit works in place on a second copy, which leaves this one for the restore.
        const ordered_json original = Read(content, c.file);
        ordered_json changed = original;
        c.change(changed);
        content.Write(c.file, changed.dump());
        EXPECT_EQ(StartError(), c.error);
        // Restoring keeps faults from adding up across cases. The check above is an EXPECT, so
        // this line runs after a mismatch too.
        content.Write(c.file, original.dump());
    }
}

TEST(ScreenLoader, ControlNamesComeFromTheScreenFiles) {
    // No scratch folder exists yet, so these names come from the game's own files.
    const std::vector<std::string> game = ScreenLoader::ControlNames();
    EXPECT_TRUE(ScreenLoader::IsControlName(game, "home.play"));
    EXPECT_TRUE(ScreenLoader::IsControlName(game, "shop.item.12"));

    ScratchContent content;
    std::filesystem::create_directories(content.root / "screens");
    // One screen and one template are listed, to show that controls are collected from both.
    content.Write("screens/screens.json", R"({"screens": ["A"], "templates": ["B"]})");
    content.Write("screens/A.json", R"({"components": [{"type": "UIBaseInteractive",
        "control": "a.tap"}], "children": [{"name": "X", "components": [
        {"type": "UISimpleButton", "control": "a.x"}]}]})");
    content.Write("screens/B.json", R"({"components": [{"type": "UISimpleButton",
        "control": "b.item.N"}]})");
    const std::vector<std::string> names = ScreenLoader::ControlNames();
    // The order is fixed as well: the screen before the template, and a parent's control before
    // its child's.
    EXPECT_EQ(names, (std::vector<std::string>{"a.tap", "a.x", "b.item.N"}));
    // A final N in a control name stands for a number, so b.item.N accepts b.item.0.
    EXPECT_TRUE(ScreenLoader::IsControlName(names, "b.item.0"));
    // The list passed in decides; home.play was accepted with the game's list above.
    EXPECT_FALSE(ScreenLoader::IsControlName(names, "home.play"));
}

TEST(ScreenLoader, TheCommandLineKnowsOnlyTheControlsOfTheScreens) {
    auto [help, helpStatus] = RunGameProcess("--help");
    EXPECT_EQ(helpStatus, 0);
    // The line break after the name proves it stands whole at the end of its line; shop.item.N
    // below is followed by a space and more text.
    EXPECT_NE(help.find("  home.play\n"), std::string::npos);
    EXPECT_NE(help.find("  shop.item.N "), std::string::npos);
    auto [out, status] = RunGameProcess("--headless --frames 5 --press 3:home.nope 2>&1");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "hoopfall: --press: unknown control \"home.nope\" (see --help for the list)\n");
}
