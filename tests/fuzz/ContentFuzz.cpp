// Any bytes as the ball catalogue, the build settings and the stage settings: each reader either
// reads them or stops with a ContentError. Anything else escaping, a crash or a sanitizer report
// is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/BallCatalogue.h"
#include "content/ComponentRegistry.h"
#include "content/GameSettings.h"
#include "content/JsonReader.h"
#include "content/StageSettings.h"
#include "platform/ContentError.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "stage/StageManager.h"

using namespace hoopfall;
using namespace hoopfall::platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameComponents();
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json root;
    try {
        root = JsonReader::Parse("content.json", text);
    } catch (const ContentError&) {
        return 0;
    }
    try {
        const BallCatalogue catalogue = BallCatalogue::Read("balls.json", root);
        if (catalogue.balls.size() != catalogue.skins.size() || catalogue.socialBallIDs.size() != 4)
            __builtin_trap();
    } catch (const ContentError&) {
    }
    try {
        GameSettings::Read("settings.json", root);
    } catch (const ContentError&) {
    }
    try {
        Scene scene;
        GameObject& object = scene.CreateObject("Stage");
        object.SetActive(false);
        const StageSettings settings =
            StageSettings::Read("stage.json", root, object.AddComponent<StageManager>());
        if (settings.segmentCopies < 1 || settings.segmentCopies > StageSettings::kMaxSegmentCopies)
            __builtin_trap();
    } catch (const ContentError&) {
    }
    Log::Clear();
    return 0;
}
