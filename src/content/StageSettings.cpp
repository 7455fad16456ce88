/*
 * Applies a stage settings file in two parts: StageManager fields go straight onto the given stage
 * through the component registry, and segmentCopies comes back in the returned struct. Either key
 * may be absent.
 */
#include "content/StageSettings.h"

#include "content/ComponentRegistry.h"
#include "content/JsonReader.h"
#include "content/SceneSettings.h"
#include "stage/StageManager.h"

namespace hoopfall {

using nlohmann::ordered_json;

StageSettings StageSettings::Read(const std::string& file, const ordered_json& root,
                                  StageManager& stage) {
    const JsonReader top(file);
    top.Object(root);
    if (const ordered_json* fields = JsonReader::Find(root, "StageManager")) {
        const JsonReader at = top.Key("StageManager");
        at.Object(*fields, "an object of StageManager fields");
        BuildContext ctx;
        ctx.file = file;
        for (const auto& [name, value] : fields->items()) {
            const nlohmann::json field(value);
            // Runs before SetField so that an out-of-bounds value is not set; fields written
            // earlier in the file are already on the stage by then.
            SceneSettings::CheckBounds("StageManager", name, field, at.Key(name));
            ComponentRegistry::Global().SetField("StageManager", stage, name, field,
                                                 ctx.At("StageManager." + name));
        }
    }
    StageSettings settings;
    // Without the key the struct's default of 3 stays; 1 to 8 is accepted.
    if (const ordered_json* copies = JsonReader::Find(root, "segmentCopies"))
        settings.segmentCopies = top.Key("segmentCopies").Int(*copies, 1, kMaxSegmentCopies);
    return settings;
}

}  // namespace hoopfall
