// A headless frame of steady play on the real stage: ten live segments with movers, spinners,
// lasers, a pendulum and pistons, the ball falling through them and segments streaming in and
// out. Reported beside one bare Box2D step of the same world, and with the heap allocations a
// frame makes once the pools are warm (which must be none).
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

    // The same world stepped bare: Box2D alone, without the engine around it. Its contacts are
    // not wanted by anyone here, so the world's listener is taken off first.
    b2World& world = Physics2D::Instance()->boxWorld();
    world.SetContactListener(nullptr);
    constexpr int kSteps = 2000;
    const auto stepStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world.Step(0.02f, 8, 3);
    const double stepSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count() /
        kSteps;

    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["pool_builds"] = ObjectPool::Instance()->extraBuilds() - builtBefore;
    state.counters["spawn_batches"] = play.batches - batchesBefore;
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["objects"] = play.app.engine().scene().objectCount();
    state.counters["bare_step_us"] = stepSeconds * 1e6;
    state.counters["frame_per_bare_step"] = frameSeconds / stepSeconds;
}

}  // namespace

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
