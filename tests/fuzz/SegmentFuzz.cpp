// Any bytes as a segment file: read, checked and built like the shipped ones. A wrong file is a
// ContentError; anything else escaping, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "content/ComponentRegistry.h"
#include "content/JsonReader.h"
#include "content/SegmentLoader.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Physics2D.h"
#include "platform/SpriteLibrary.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

GameSounds* sounds = nullptr;

/// A scene with physics, torn down in the game's order: the scene before the world it used.
struct World {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<Physics2D> physics = std::make_unique<Physics2D>(engine->scene());
    World() { engine->AddSystem(*physics); }
    ~World() {
        engine.reset();
        physics.reset();
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameComponents();
    Log::SetEcho(false);
    static GameArt art;
    static GameSounds gameSounds;
    sounds = &gameSounds;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = "segments/TrapGroup5.json";
    try {
        const nlohmann::ordered_json root =
            JsonReader::Parse(file, std::string_view(reinterpret_cast<const char*>(data), size));
        SegmentLoader loader(
            [](const std::string& name) { return SpriteLibrary::Global().Get(name); },
            [](const std::string& name) { return sounds->Get(name); });
        const auto recipe = loader.Parse(file, "TrapGroup5", root);
        World world;
        recipe->Instantiate(world.engine->scene(), nullptr).SetActive(true);
        world.engine->RunFrame(1.0f / 60.0f);
    } catch (const ContentError&) {
    }
    Log::Clear();
    return 0;
}
