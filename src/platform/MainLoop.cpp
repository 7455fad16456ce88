/*
 * Feeds time steps to the engine, measured from the clock, read back from a recording or fixed by
 * the caller. RunWindowed repeats RunFrame on its own MainLoop and sleeps between frames when the
 * picture is still or nothing else paces them. RunReplay and RunHeadless call the engine directly,
 * so their steps skip the clamping and rounding that RunFrame applies.
 */
#include "platform/MainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace hoopfall::platform {

namespace {
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
}

// The wait grows by 17 ms per still frame: 1 gives 17, 3 gives 51, and 6 would give 102 but is
// held at 100.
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
    // Time over the cap is dropped, not carried, so a 2 s stall advances the engine by about 0.1
    // s.
    const double measured = std::clamp(dt, 0.0f, kMaxFrameSeconds) + carry_;
    // Rounds to the nearest grid unit: 0.01667 s is 166.7 units, so the step is 0.0167 and the
    // carry -0.00003. The next equal frame then measures 0.01664 and gives 166 units, which keeps
    // the sum of the steps level with real time.
    const double units = std::floor(measured / kFrameTimeGrid + 0.5);
    const float step = static_cast<float>(units / 10000.0);
    carry_ = measured - static_cast<double>(step);
    engine_.RunFrame(step);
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
            // The null event pointer leaves the event that ended the wait in the queue, for the
            // next frame to handle.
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

void MainLoop::RunReplay(Engine& engine, Renderer& renderer,
                         const std::function<std::optional<float>()>& peek,
                         const std::function<std::optional<float>()>& begin, bool returns,
                         int skip) {
    AudioSystem* audio = AudioSystem::Instance();
    if (skip > 0) {
        if (audio) audio->SetMuted(true);
        renderer.SetDrawFrames(false);
        for (int i = 0; i < skip; ++i) {
            const auto dt = begin();
            if (!dt) break;
            engine.RunFrame(*dt);
        }
        renderer.SetDrawFrames(true);
        if (audio) audio->SetMuted(false);
    }
    constexpr int kMostFramesPerDraw = 16;
    constexpr double kLingerSeconds = 1.5;
    double finishedFor = 0.0;
    double speed = 1.0;
    bool paused = false;
    bool finished = false;
    double budget = 0.0;
    bool keyWasDown[4] = {};
    const SDL_Scancode keys[4] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_1, SDL_SCANCODE_2,
                                  SDL_SCANCODE_4};
    // Taken after the skip, so the time spent skipping does not enter the budget.
    Clock::time_point last = Clock::now();
    auto title = [&] {
        std::string text = "Hoopfall - replay";
        if (finished)
            text += returns ? " (finished)" : " (finished: Escape closes)";
        else if (paused)
            text += " (paused: Space plays)";
        else if (speed != 1.0)
            text += " x" + std::to_string(static_cast<int>(speed));
        renderer.SetWindowTitle(text);
    };
    title();
    while (!renderer.quitRequested()) {
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        SDL_PumpEvents();
        const Uint8* state = SDL_GetKeyboardState(nullptr);
        for (int k = 0; k < 4; ++k) {
            const bool down = state[keys[k]] != 0;
            // Acts only on the change from up to down; a held Space would otherwise toggle the
            // pause on every pass.
            if (down && !keyWasDown[k]) {
                if (k == 0)
                    paused = !paused;
                else
                    speed = k == 1 ? 1.0 : k == 2 ? 2.0 : 4.0;
                title();
            }
            keyWasDown[k] = down;
        }
        if (state[SDL_SCANCODE_ESCAPE]) break;
        if (returns && (SDL_GetMouseState(nullptr, nullptr) != 0 || finishedFor > kLingerSeconds))
            break;
        if (finished) finishedFor += elapsed;
        if (paused || finished) {
            // Nothing may run while paused: a frame of the game would change the run.
            renderer.PollEventsOnly();
            SDL_Delay(16);
            continue;
        }
        // The budget is recorded time due to be played: 0.016 s at speed 4 adds 0.064 s. The cap
        // of 0.4 s keeps a stall from being followed by a long burst.
        budget = std::min(budget + elapsed * speed, static_cast<double>(kMaxFrameSeconds) * 4);
        // An empty peek falls through to the loop below, which marks the replay finished.
        if (const auto next = peek(); next && budget < *next) {
            // Not yet time for the next recorded frame (a window without vsync gets here).
            SDL_Delay(1);
            continue;
        }
        // Play every frame the budget covers, drawing only the last.
        int played = 0;
        while (played < kMostFramesPerDraw) {
            const auto dt = peek();
            if (!dt) {
                finished = true;
                title();
                break;
            }
            if (budget < *dt) break;
            // Tests whether another step of this length would still fit. With a budget of 0.05 s
            // and steps of 0.02, the first leaves 0.03 and is not drawn; the second leaves 0.01
            // and is.
            const bool last = budget - *dt < *dt || played + 1 == kMostFramesPerDraw;
            renderer.SetDrawFrames(last);
            begin();
            engine.RunFrame(*dt);
            budget -= *dt;
            ++played;
            if (last) break;
        }
        renderer.SetDrawFrames(true);
    }
}

// Reads no clock and passes `dt` on unrounded, so the arguments alone decide how much time the
// engine sees.
void MainLoop::RunHeadless(Engine& engine, int frames, float dt,
                           const std::function<void(int frame)>& beforeFrame) {
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(i);
        engine.RunFrame(dt);
    }
}

}  // namespace hoopfall::platform
