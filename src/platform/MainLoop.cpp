#include "platform/MainLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace hoopfall::platform {

namespace {
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
}

int MainLoop::IdleWaitMilliseconds(int stillFrames) {
    return std::clamp(stillFrames * kFrameMilliseconds, kFrameMilliseconds, kMaxIdleMilliseconds);
}

MainLoop::MainLoop(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {}

bool MainLoop::RunFrame() {
    if (renderer_.quitRequested()) return false;
    Clock::time_point now = Clock::now();
    float dt = started_ ? std::chrono::duration<float>(now - last_).count() : kFirstFrameSeconds;
    started_ = true;
    last_ = now;
    engine_.RunFrame(std::clamp(dt, 0.0f, kMaxFrameSeconds));
    return !renderer_.quitRequested();
}

void MainLoop::RunWindowed(Engine& engine, Renderer& renderer) {
    MainLoop loop(engine, renderer);
    constexpr auto kFramePace = std::chrono::microseconds(16667);
    int stillFrames = 0;
    while (true) {
        Clock::time_point frameStart = Clock::now();
        if (!loop.RunFrame()) break;
        // A still picture was not drawn again: sleep until an event arrives, or long enough
        // for a timer or a delayed tween to come due, then look again.
        stillFrames = renderer.lastFrameUnchanged() ? stillFrames + 1 : 0;
        if (stillFrames > 0) {
            SDL_WaitEventTimeout(nullptr, IdleWaitMilliseconds(stillFrames));
            continue;
        }
        // Without vsync nothing paces the frames; wait here, between frames, not inside one.
        if (!renderer.vsync()) {
            auto spent = Clock::now() - frameStart;
            if (spent < kFramePace)
                SDL_Delay(static_cast<Uint32>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(kFramePace - spent)
                        .count()));
        }
    }
}

void MainLoop::RunHeadless(Engine& engine, int frames, float dt,
                           const std::function<void(int frame)>& beforeFrame) {
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(i);
        engine.RunFrame(dt);
    }
}

}  // namespace hoopfall::platform
