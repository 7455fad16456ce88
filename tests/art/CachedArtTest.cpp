// Pictures and sounds read back from the disk cache against the ones drawn and synthesized afresh.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/EffectArt.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "platform/ArtCache.h"
#include "platform/AudioClip.h"
#include "platform/DataFolder.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/Texture.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

// One full set of results, keyed by name, so that sets from different passes can be compared entry
// by entry.
struct Made {
    std::map<std::string, std::vector<std::uint32_t>> pictures;
    std::map<std::string, std::vector<float>> sounds;
};

/// Makes the stage's pictures, balls of a few skins, the effects and every sound.
Made MakeEverything() {
    Made made;
    GameArt art;
    const std::vector<nlohmann::json> skins = {
        {{"base", "#3366ff"}, {"accent", "#ffcc00"}, {"pattern", "stripes"}},
        {{"base", "#20a040"}, {"pattern", "star"}},
        {{"base", "#20a040"}, {"pattern", "swirl"}},  // the same name as the one before
    };
    for (size_t i = 0; i < skins.size(); ++i) {
        // The names run CachedBall0, CachedBall1, CachedBall0, so skins 0 and 2 share one and a
        // cache keyed on the name alone would mix them up. The map key uses i itself and keeps all
        // three.
        const auto ball = art.Ball("CachedBall" + std::to_string(i % 2), skins[i]);
        made.pictures["ball " + std::to_string(i)] = ball->texture->pixels();
    }
    SpriteLibrary effects;
    EffectArt::Draw(effects);
    // Reads the shared library as well as the local one that the effects were drawn into.
    for (SpriteLibrary* library : {&SpriteLibrary::Global(), &effects})
        for (const std::string& name : library->names())
            made.pictures[name] = library->Get(name)->texture->pixels();
    GameSounds sounds;
    for (const auto& [name, clip] : sounds.all()) made.sounds[name] = clip->samples();
    return made;
}

/// Sample for sample, bit for bit: -0 and 0 differ, as they might to a mixer.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    // The sizes are compared first, so memcmp never reads past the shorter list.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

// Makes everything three times: with the cache closed, with an empty cache that gets filled, and
// with that filled cache to read from.
TEST(CachedArt, WhatIsReadBackIsExactlyWhatIsMadeAfresh) {
    // A cache left open earlier could otherwise supply the set that serves as the reference.
    ArtCache::Close();
    const Made fresh = MakeEverything();
    const std::filesystem::path folder = DataFolder::MakeTemporary();
    ArtCache::Open(folder, "cached art test");
    const Made written = MakeEverything();
    // Counted after the writing pass and before the folder is removed.
    const size_t entries = static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(ArtCache::Folder()), {}));
    const Made read = MakeEverything();
    ArtCache::Close();
    DataFolder::RemoveTemporary(folder);

    // Without this the comparisons below would also pass if nothing had been cached and each pass
    // had simply drawn everything again.
    EXPECT_GT(entries, fresh.sounds.size() + 40) << "most pictures and sounds were not kept";
    EXPECT_NE(fresh.pictures.at("ball 1"), fresh.pictures.at("ball 2"));
    for (const Made* made : {&written, &read}) {
        const char* pass = made == &written ? "written" : "read back";
        // Equal sizes, together with finding each fresh name through at(), mean that both sets
        // hold exactly the same names.
        ASSERT_EQ(made->pictures.size(), fresh.pictures.size()) << pass;
        for (const auto& [name, pixels] : fresh.pictures)
            EXPECT_EQ(made->pictures.at(name), pixels) << name << " " << pass;
        ASSERT_EQ(made->sounds.size(), fresh.sounds.size()) << pass;
        for (const auto& [name, samples] : fresh.sounds)
            EXPECT_TRUE(SameBits(made->sounds.at(name), samples)) << name << " " << pass;
    }
}
