// A headless frame of steady play on the real stage: ten live segments with movers, spinners,
// lasers, a pendulum and pistons, the ball falling through them and segments streaming in and
// out. Reported beside the bare b2World::Step of the very same steps (the world the frames step,
// at the same moments, with the movers pushed as play pushes them and the contact listener on),
// and with the heap allocations a frame makes once the pools are warm (which must be none).
// lag:1 plays as the game does, static bodies nothing can reach left behind their objects until
// something can; lag:0 places every moved static body at once, for comparison.
#include <benchmark/benchmark.h>

#include <box2d/b2_world.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "app/GameApp.h"
#include "app/GameScene.h"
#include "pieces/TrapGroup.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "player/PlayerController.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

/// The speed the ball falls at: about what a player who taps now and then keeps.
constexpr float kFallSpeed = 4.0f;

/// Adds up what Box2D's own clock says each b2World::Step of the frames took.
class StepClock : public EngineSystem {
  public:
    explicit StepClock(const b2World& world) : world_(world) {}
    void AfterFixedStep() override {
        milliseconds += world_.GetProfile().step;
        ++steps;
    }
    double milliseconds = 0.0;
    long steps = 0;

  private:
    const b2World& world_;
};

struct SteadyPlay {
    GameApp app{[] {
        GameOptions o;
        o.headless = true;
        o.seed = 11;
        o.prefs.emplace_back("TutDone", 1);
        // Only the segments with moving pieces and hazards, in a cycle.
        o.sets.emplace_back("StageManager.VideoTrapIndexes", "8,9,10,11,12,13,14,15,16");
        return o;
    }()};

    SteadyPlay() {
        Log::SetEcho(false);
        std::string error;
        if (!app.Start(error)) throw std::runtime_error(error);
        app.Step();
        app.scene().ui->ShowGameUI();
        app.scene().stage->StartGame();
        // The ball passes through the pieces, so nothing stops it and the run goes on.
        app.scene().ball->col2D->SetEnabled(false);
        for (int i = 0; i < 60 * 60; ++i) Frame();  // a minute of play: every pool in use is warm
    }
    void Frame() {
        app.scene().ball->rigid2D->SetVelocity({0.0f, -kFallSpeed});
        app.Step();
        const auto& live = app.scene().stage->listTraps;
        if (!live.empty() && live.back() != newest) {
            newest = live.back();
            ++batches;
        }
    }
    /// The newest segment, and the batches of segments streamed in so far.
    const TrapGroup* newest = nullptr;
    int batches = 0;
};

void BM_StageFrame(benchmark::State& state) {
    SteadyPlay play;
    Physics2D::SetBodiesMayLag(state.range(0) != 0);
    b2World& world = Physics2D::Instance()->boxWorld();
    // Added last, so it reads the profile after the world has stepped and sent its contacts.
    StepClock clock(world);
    play.app.engine().AddSystem(clock);

    const int builtBefore = ObjectPool::Instance()->extraBuilds();
    const int batchesBefore = play.batches;
    std::size_t frames = 0;
    const std::size_t allocationsBefore = bench::AllocationCounter::count();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        play.Frame();
        ++frames;
    }
    const double frameSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(frames);
    const std::size_t allocations = bench::AllocationCounter::count() - allocationsBefore;
    const double stepSeconds =
        clock.steps > 0 ? clock.milliseconds * 1e-3 / static_cast<double>(clock.steps) : 0.0;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["pool_builds"] = ObjectPool::Instance()->extraBuilds() - builtBefore;
    state.counters["spawn_batches"] = play.batches - batchesBefore;
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["objects"] = play.app.engine().scene().objectCount();
    state.counters["steps_per_frame"] =
        static_cast<double>(clock.steps) / static_cast<double>(frames);
    state.counters["bare_step_us"] = stepSeconds * 1e6;
    state.counters["frame_per_bare_step"] = stepSeconds > 0.0 ? frameSeconds / stepSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_StageFrame)->ArgName("lag")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
