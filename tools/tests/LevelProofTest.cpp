// The validator's proof on segments built to show it: an open one passes from every entry, one
// that no fall can get through fails from every entry, and one that asks for a single narrow
// timing is found without the margin and turned down with it. A segment's entries shared out
// in pieces come to the same row as the segment played whole. The search world's layer rules
// keep the probes out of one another's way.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "content/ComponentRegistry.h"
#include "content/SegmentLoader.h"
#include "levels/EntryPlan.h"
#include "levels/LevelSearch.h"
#include "levels/SegmentProof.h"
#include "levels/SegmentWorld.h"
#include "platform/Engine.h"
#include "platform/ObjectTemplate.h"
#include "platform/Physics2D.h"
#include "platform/SpriteLibrary.h"

using namespace hoopfall;
using namespace hoopfall::levels;

namespace {

class LevelProofTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterGameComponents();
        art_ = new GameArt();
        sounds_ = new GameSounds();
    }
    static void TearDownTestSuite() {
        delete sounds_;
        delete art_;
    }

    static std::shared_ptr<platform::ObjectTemplate> Fixture(const std::string& name) {
        std::ifstream in(std::string(HOOPFALL_TOOLS_FIXTURES) + "/" + name + ".json");
        const auto root = nlohmann::ordered_json::parse(in);
        const SegmentLoader loader(
            [](const std::string& n) { return platform::SpriteLibrary::Global().Get(n); },
            [](const std::string& n) { return sounds_->Get(n); });
        return loader.Parse(name + ".json", name, root);
    }

    /// Plays the fixture from entries every `step` across the shaft, unmirrored.
    static ProofTally Prove(const std::string& name, const MarginRule::Settings& margin,
                            float step = 0.8f) {
        const auto segment = Fixture(name);
        SegmentProof::Settings settings;
        settings.margin = margin;
        // Long enough to wait out a beam's cycle twice over.
        settings.search.horizonFrames = 600;
        EntryPlan::Settings plan;
        plan.xStep = step;
        plan.revives = 0;
        ProofTally tally;
        tally.Add(SegmentProof::Run(0, *segment, false, settings,
                                    [&plan](const SegmentWorld& world, float period) {
                                        return EntryPlan::Sampled(world, period, plan);
                                    }),
                  false);
        return tally;
    }

    /// Any way through counts: no shifted taps or entries, no clearance.
    static MarginRule::Settings NoMargin() {
        MarginRule::Settings s;
        s.tapShiftFrames = 0;
        s.entryShift = 0.0f;
        s.clearance = 0.0f;
        return s;
    }

    static inline GameArt* art_ = nullptr;
    static inline GameSounds* sounds_ = nullptr;
};

TEST_F(LevelProofTest, OpenSegmentPassesFromEveryEntryWithMargin) {
    const ProofTally tally = Prove("Open", MarginRule::Play());
    ASSERT_TRUE(tally.error.empty()) << tally.error;
    EXPECT_EQ(tally.entries, 8);
    EXPECT_EQ(tally.passed, tally.entries);
    EXPECT_TRUE(tally.ok());
    EXPECT_GE(tally.gap, 0.18f);
}

TEST_F(LevelProofTest, BeamThatNeverGoesOffFailsEveryEntry) {
    const ProofTally tally = Prove("Impossible", NoMargin());
    ASSERT_TRUE(tally.error.empty()) << tally.error;
    EXPECT_GT(tally.entries, 0);
    EXPECT_EQ(tally.passed, 0);
    EXPECT_FALSE(tally.ok());
    ASSERT_FALSE(tally.lines.empty());
}

TEST_F(LevelProofTest, SingleNarrowTimingFailsTheMargin) {
    const ProofTally loose = Prove("Fragile", NoMargin());
    ASSERT_TRUE(loose.error.empty()) << loose.error;
    EXPECT_GT(loose.passed, 0) << "the window should be found when any way through counts";
    const ProofTally strict = Prove("Fragile", MarginRule::Play());
    EXPECT_LT(strict.passed, loose.passed);
    EXPECT_FALSE(strict.ok());
}

TEST_F(LevelProofTest, SharesOfASegmentJoinToTheSameRowAsTheWhole) {
    // Both orientations, passes and failures: whatever a share plays must not depend on the
    // entries beside it, and the join must put entries and exits back in order.
    const auto segment = Fixture("Fragile");
    SegmentProof::Settings settings;
    settings.margin = NoMargin();
    settings.search.horizonFrames = 600;
    EntryPlan::Settings plan;
    plan.xStep = 0.8f;
    plan.revives = 1;
    const SegmentProof::EntriesOf entriesOf = [&plan](const SegmentWorld& world, float period) {
        return EntryPlan::Sampled(world, period, plan);
    };
    const nlohmann::json whole = SegmentProof::Run(7, *segment, true, settings, entriesOf);
    ASSERT_FALSE(whole.contains("error"));

    for (int parts : {3, 100}) {
        std::vector<SegmentProof::Share> shares =
            SegmentProof::Cut(*segment, true, entriesOf, parts);
        EXPECT_GE(shares.size(), static_cast<size_t>(std::min(parts, 4)));
        // Played in another order than cut, as workers hand them back.
        std::reverse(shares.begin(), shares.end());
        std::vector<nlohmann::json> rows;
        for (const SegmentProof::Share& share : shares)
            rows.push_back(SegmentProof::Play(7, *segment, settings, entriesOf, share));
        const nlohmann::json joined = SegmentProof::Join(*segment, settings, rows);
        EXPECT_EQ(joined["index"], whole["index"]) << parts << " parts";
        EXPECT_EQ(joined["pieces"], whole["pieces"]) << parts << " parts";
        EXPECT_EQ(joined["entries"], whole["entries"]) << parts << " parts";
        EXPECT_EQ(joined["exits"], whole["exits"]) << parts << " parts";
    }
    ProofTally tally;
    tally.Add(whole, false);
    EXPECT_GT(tally.passed, 0);
    EXPECT_LT(tally.passed, tally.entries);
}

}  // namespace

TEST(LevelSearchLayers, ProbesMeetTheSegmentAndInteractiveBodiesOnlyAsMeant) {
    platform::Engine engine;
    platform::Physics2D physics(engine.scene());
    LevelSearch::SetLayerRules();
    constexpr int probe = LevelSearch::kProbeLayer, sensor = LevelSearch::kSensorLayer,
                  interactive = LevelSearch::kInteractiveLayer, segment = 0;
    struct Case {
        int a, b;
        bool collide;
    };
    // Probes share one copy of a segment: they must pass through one another and through one
    // another's sensors, or a crowded beam fills the world with contacts nobody acts on.
    const Case cases[] = {
        {probe, segment, true},      {probe, probe, false},       {probe, sensor, false},
        {sensor, probe, false},      {sensor, sensor, false},     {sensor, segment, false},
        {sensor, interactive, true}, {probe, interactive, false}, {interactive, segment, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!platform::Physics2D::GetIgnoreLayerCollision(c.a, c.b), c.collide)
            << "layers " << c.a << " and " << c.b;
}
