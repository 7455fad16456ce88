// One headless frame of a scene with a few hundred objects: sprites, bodies falling onto
// shelves, spinning tweens and a particle trail, and the heap allocations such a frame makes
// once it is warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"

using namespace hoopfall::platform;

namespace {

// The engine comes first because physics and tweens are built from its scene. Members are
// destroyed in reverse order, so the engine also outlives them.
struct BusyScene {
    Engine engine;
    Physics2D physics{engine.scene()};
    TweenManager tweens{engine.scene()};
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(180, 320);

    // The draw flag only decides whether the renderer joins the engine's systems; its surface is
    // made either way, so both benchmarks run the same set-up. The scene gets 272 objects here: a
    // camera, 120 shelves, 150 balls and the trail.
    explicit BusyScene(bool draw) {
        engine.AddSystem(physics);
        engine.AddSystem(tweens);
        if (draw) engine.AddSystem(*renderer);
        SpriteLibrary::Global().AddBuiltIns();
        Scene& scene = engine.scene();
        GameObject& cam = scene.CreateObject("Camera");
        cam.AddComponent<Camera>().SetOrthographicSize(8.0f);
        auto white = SpriteLibrary::Global().Get("White");
        auto dot = SpriteLibrary::Global().Get("Circle");
        for (int i = 0; i < 120; ++i) {  // shelves that turn back and forth
            GameObject& shelf = scene.CreateObject("Shelf");
            shelf.transform().SetLocalPosition(
                {Random::Range(-4.0f, 4.0f), Random::Range(-7.0f, 3.0f), 0});
            shelf.transform().SetLocalScale({1.2f, 0.15f, 1});
            shelf.AddComponent<SpriteRenderer>().SetSprite(white);
            shelf.AddComponent<BoxCollider2D>();
            Tweens::LocalRotate(shelf.transform(), {0, 0, 30}, 1.5f).SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 150; ++i) {  // balls bouncing on them
            GameObject& ball = scene.CreateObject("Ball");
            // Balls start at heights 4 to 7 and shelves lie between -7 and 3, so every ball begins
            // above every shelf.
            ball.transform().SetLocalPosition(
                {Random::Range(-4.0f, 4.0f), Random::Range(4.0f, 7.0f), 0});
            ball.transform().SetLocalScale({0.2f, 0.2f, 1});
            ball.AddComponent<SpriteRenderer>().SetSprite(dot);
            ball.AddComponent<Rigidbody2D>();
            ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
        }
        GameObject& trail = scene.CreateObject("Trail");
        auto& particles = trail.AddComponent<ParticleSystem>();
        particles.SetSprite(dot);
        particles.SetRateOverTime(120.0f);
        // Two simulated seconds pass before anything is measured, so first-use growth of buffers
        // is not charged to the timed frames. A shelf's 1.5 s turn takes 90 of these frames.
        for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);  // warm up
    }
};

void RunFrames(benchmark::State& state, bool draw) {
    BusyScene scene(draw);
    std::size_t frames = 0;
    // Read after the scene is built and warmed up, which keeps those allocations out of the
    // result.
    const std::size_t before = hoopfall::bench::AllocationCounter::count();
    for (auto _ : state) {
        scene.engine.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    // Taken before the counters are filled in, since adding entries to that map allocates too.
    const std::size_t allocations = hoopfall::bench::AllocationCounter::count() - before;
    state.counters["objects"] = static_cast<double>(scene.engine.scene().objectCount());
    // With no frames run this reports 0 instead of dividing by zero. Otherwise it is an average:
    // 30 allocations over 600 frames show as 0.05.
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void BM_EngineFrame(benchmark::State& state) {
    RunFrames(state, false);
}
// The time above that of BM_EngineFrame is what the renderer adds to a frame.
void BM_EngineFrameDrawn(benchmark::State& state) {
    RunFrames(state, true);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameDrawn)->Unit(benchmark::kMicrosecond);
