#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "headless/StateSnapshot.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"

using namespace hoopfall;
using hoopfall::platform::Physics2D;

namespace {

struct Played {
    std::string state;
    long refusals = 0;
};

/// A seeded run of the game, tapping now and then, with static bodies left behind while nothing
/// can reach them (as the game plays) or placed at once.
Played Play(std::uint32_t seed, int tapEvery, bool lag) {
    GameOptions o;
    o.headless = true;
    o.seed = seed;
    o.prefs.emplace_back("TutDone", 1);
    o.presses.emplace_back(60, "home.play");
    o.tapEvery = tapEvery;
    GameApp app(o);
    std::string error;
    EXPECT_TRUE(app.Start(error)) << error;
    Physics2D::SetBodiesMayLag(lag);
    for (int frame = 0; frame < 6000; ++frame) app.Step();
    return {StateSnapshot::Build(app).dump(), Physics2D::Instance()->lagRefusals()};
}

}  // namespace

// The walls riding with the camera and the pieces far from the ball stay behind their objects
// for most of a run: the ball must not be able to tell.
TEST(LaggingBodies, SeededRunsEndInTheSameStateAsWithEveryBodyPlacedAtOnce) {
    platform::Log::SetEcho(false);
    struct Run {
        std::uint32_t seed;
        int tapEvery;
    };
    // Taps this far apart let the ball fall through three to nine segments.
    for (const Run& run : {Run{3, 90}, Run{7, 75}, Run{13, 110}, Run{21, 150}}) {
        SCOPED_TRACE(run.seed);
        const Played placed = Play(run.seed, run.tapEvery, false);
        const Played lagged = Play(run.seed, run.tapEvery, true);
        EXPECT_EQ(lagged.state, placed.state);
        EXPECT_EQ(lagged.refusals, 0) << "every pair was foreseen";
    }
}
