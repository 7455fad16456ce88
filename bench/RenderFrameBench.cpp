// Drawing one 720 × 1280 frame of the real game with the software renderer (the headless
// backend, and the window's fallback when there is no GPU): the home screen, and steady play
// with the HUD over a falling ball. Only the draw is timed; the frame's update runs outside the
// clock.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "platform/CircleCollider2D.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"

using namespace hoopfall;
using namespace hoopfall::platform;

namespace {

struct DrawnGame {
    GameApp app{[] {
        GameOptions o;
        o.headless = true;
        o.seed = 5;
        o.screenWidth = 720;
        o.screenHeight = 1280;
        o.prefs.emplace_back("TutDone", 1);
        return o;
    }()};

    DrawnGame() {
        Log::SetEcho(false);
        std::string error;
        if (!app.Start(error)) throw std::runtime_error(error);
        for (int i = 0; i < 90; ++i) app.Step();  // past the start-up cover
    }
    void StartRun() {
        app.scene().ui->ShowGameUI();
        app.scene().stage->StartGame();
        app.scene().ball->col2D->SetEnabled(false);  // falls through everything: the run goes on
        for (int i = 0; i < 120; ++i) Fall();
    }
    void Fall() {
        app.scene().ball->rigid2D->SetVelocity({0.0f, -4.0f});
        app.Step();
    }
};

void BM_DrawHomeFrame(benchmark::State& state) {
    DrawnGame game;
    for (auto _ : state) game.app.renderer().DrawFrame();
    state.counters["world_draw_calls"] = game.app.renderer().worldDrawCalls();
}

void BM_DrawPlayFrame(benchmark::State& state) {
    DrawnGame game;
    game.StartRun();
    for (auto _ : state) {
        state.PauseTiming();
        game.Fall();
        state.ResumeTiming();
        game.app.renderer().DrawFrame();
    }
    state.counters["world_draw_calls"] = game.app.renderer().worldDrawCalls();
}

}  // namespace

BENCHMARK(BM_DrawHomeFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawPlayFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
