// Hostile values in the shipped content files: each reader stops with one line naming the file,
// the path and what it expected, never another exception and never a value cut to fit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/GameArt.h"
#include "content/BallCatalogue.h"
#include "content/ComponentRegistry.h"
#include "content/GameSettings.h"
#include "content/JsonReader.h"
#include "content/SegmentLoader.h"
#include "content/StageSettings.h"
#include "platform/ContentError.h"
#include "platform/ContentFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/SpriteLibrary.h"
#include "stage/StageManager.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using nlohmann::ordered_json;

namespace {

/// A shipped file with the value at `pointer` replaced by the raw JSON text `value` (which may be
/// something JSON values cannot hold, like -1e400); an empty pointer replaces the whole file.
std::string Patched(const std::string& file, const std::string& pointer, const std::string& value) {
    // The value stands for the whole file here, so the shipped one is not even read.
    if (pointer.empty()) return value;
    ordered_json root = ordered_json::parse(*ContentFolder::ReadText(file));
    // A marker text goes in first, because the hostile value may not fit in a JSON object at all.
    // It is swapped for the raw text once the file has been written out.
    root[ordered_json::json_pointer(pointer)] = "@@hostile@@";
    std::string text = root.dump(1);
    // The marker is 11 characters and its quotes make 13. The quotes go too, so a value such as
    // 2.5 lands as a number and \"3\" as a text only because it brings its own.
    text.replace(text.find("\"@@hostile@@\""), 13, value);
    return text;
}

/// A segment file whose objects nest `depth` levels deep through "children".
std::string NestedSegment(int depth) {
    // The root opens the first level, the loop adds depth - 1 objects named n, and a leaf sits at
    // the bottom. Each level costs about 26 characters, so 20000 levels stay near 520000 bytes,
    // below the file size limit, and it is the depth that gets refused.
    std::string text = R"({"children":[)";
    for (int i = 1; i < depth; ++i) text += R"({"name":"n","children":[)";
    text += R"({"name":"leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

/// The one line `file`'s reader stops with, or "" when it reads `text`.
std::string ErrorOf(const std::string& file, const std::string& text) {
    static GameArt art;  // the pictures segment fields name
    RegisterGameComponents();
    // Only ContentError is turned into a line. Any other exception leaves this function and fails
    // the test that called it, which is how a reader that lets a library error through is noticed.
    try {
        const ordered_json root = JsonReader::Parse(file, text);
        if (file == "balls.json") {
            BallCatalogue::Read(file, root);
        } else if (file == "settings.json") {
            GameSettings::Read(file, root);
        } else if (file == "stage.json") {
            Engine engine;
            GameObject& object = engine.scene().CreateObject("Stage");
            // The object is only a place for the fields to be read into, so it is kept inactive.
            object.SetActive(false);
            StageSettings::Read(file, root, object.AddComponent<StageManager>());
        } else {
            // Pictures are looked up in the global library, while the second lookup finds nothing
            // for any name.
            SegmentLoader loader(
                [](const std::string& n) { return SpriteLibrary::Global().Get(n); },
                [](const std::string&) { return nullptr; });
            Engine engine;
            // Parsing and instantiating both happen inside the try, so a complaint from either
            // step is returned.
            loader.Parse(file, "TrapGroup0", root)->Instantiate(engine.scene(), nullptr);
        }
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(HostileContent, EveryReaderStopsWithOneLineNamingFilePathAndWhatItExpected) {
    const std::string segment = "segments/TrapGroup0.json";
    // The path into the file counts children by position, but the errors below call the same
    // object by its name, Shelf.
    const std::string ramp = "/children/3/components/0/";
    struct Case {
        std::string file;
        std::string pointer;  // "" replaces the whole file
        std::string value;
        std::string error;
    };
    // Several numbers are picked to look harmless if cut to 32 bits: 4294967297 would become 1, a
    // valid ball id, and 4294967296 would become 0, a valid layer. The range therefore has to be
    // checked before the value is narrowed. 1e39 fits a double but not a float, and -1e400 fits
    // neither, so the JSON parser itself refuses it. The two nested files meet different limits:
    // 20000 levels make 40001 lists and objects, while 14 levels make only 29, under 48, and fail
    // on the depth of children instead.
    const Case cases[] = {
        {"balls.json", "/balls/3/id", R"("3")",
         "balls.json: balls[3].id: must be 3, the ball's position in the list"},
        {"balls.json", "/balls/3/skin", "3",
         "balls.json: balls[3].skin: must be an object with base, accent and pattern"},
        {"balls.json", "/balls/3/skin/base", "[1]",
         "balls.json: balls[3].skin.base: must be a text"},
        {"balls.json", "/balls/3/total", "10000000000",
         "balls.json: balls[3].total: must be a whole number from 0 to 1000000000"},
        {"balls.json", "/balls/3/total", "2.5",
         "balls.json: balls[3].total: must be a whole number from 0 to 1000000000"},
        {"balls.json", "/balls/3/desc", "{}", "balls.json: balls[3].desc: must be a text"},
        {"balls.json", "/socialBallID/0", "4294967297",
         "balls.json: socialBallID[0]: must be a whole number from 0 to 256"},
        {"settings.json", "/storePageAddress", "5",
         "settings.json: storePageAddress: must be a text"},
        {"settings.json", "", "[]", "settings.json: must be an object of settings"},
        {"settings.json", "/remoteConfigDefaults/config_version", "1",
         "settings.json: remoteConfigDefaults.config_version: must be a text"},
        {"stage.json", "/segmentCopies", "100000",
         "stage.json: segmentCopies: must be a whole number from 1 to 8"},
        {"stage.json", "/segmentCopies", "10000000000",
         "stage.json: segmentCopies: must be a whole number from 1 to 8"},
        {"stage.json", "/StageManager/NumTraps", "-1",
         "stage.json: StageManager.NumTraps: must be from 1 to 97"},
        {"stage.json", "/StageManager/bgBlockGap", "0",
         "stage.json: StageManager.bgBlockGap: must be from 0.05 to 100"},
        {"stage.json", "/StageManager/listTrapsNotFlippable/0", "4294967296",
         "stage.json: StageManager.listTrapsNotFlippable[0]: must be a whole number from "
         "-2147483648 to "
         "2147483647"},
        {segment, ramp + "color", R"(["a", "b", "c"])",
         segment + ": Shelf.components[0].color[0]: must be a number from 0 to 1"},
        {segment, ramp + "sortingOrder", "4294967296",
         segment + ": Shelf.components[0].sortingOrder: must be a whole number from "
                   "-2147483648 to 2147483647"},
        {segment, ramp + "size", "[1e39, 1]",
         segment + ": Shelf.components[0].size: must be a number"},
        {segment, "/children/3/rotation", "-1e400",
         segment + ": is not valid JSON: [json.exception.out_of_range.406] number overflow parsing "
                   "'-1e400'"},
        {segment, "/children/3/layer", "4294967296",
         segment +
             ": Shelf.layer: must be a layer from 0 to 31, \"Default\" or \"Ignore Raycast\""},
        {segment, "", NestedSegment(20000),
         segment + ": nests lists and objects deeper than 48 levels"},
        {segment, "", NestedSegment(14),
         segment +
             ": n/n/n/n/n/n/n/n/n/n/n/n/n: lies deeper than 12 levels of children, the most a "
             "segment may have"},
    };
    for (const Case& c : cases) {
        // The value is cut to 40 characters, or a failure would print half a megabyte of nested
        // objects.
        SCOPED_TRACE(c.file + " " + c.pointer + " = " + c.value.substr(0, 40));
        // The whole message is compared, so a changed wording or limit in a reader must be changed
        // in the table too.
        EXPECT_EQ(ErrorOf(c.file, Patched(c.file, c.pointer, c.value)), c.error);
    }
    // The shipped files themselves read.
    for (const std::string file : {"balls.json", "settings.json", "stage.json"})
        EXPECT_EQ(ErrorOf(file, *ContentFolder::ReadText(file)), "") << file;
}

TEST(HostileContent, AFileLargerThanTheLimitIsRefusedBeforeItIsParsed) {
    // One byte over the limit, and nothing but spaces. Parsing it would give a complaint about
    // invalid JSON, so the size message shows that the length is checked first.
    const std::string huge(JsonReader::kMaxFileBytes + 1, ' ');
    EXPECT_EQ(ErrorOf("stage.json", huge), "stage.json: is larger than 1048576 bytes");
}
