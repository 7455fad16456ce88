/*
 * Drives a frame: it advances the clock, runs the fixed steps that are due, then the scene's
 * phases with the systems' hooks between them. AddSystem files each system under the hooks it
 * reports, and RunFrame walks those lists. Time not used up by whole steps stays in
 * fixedAccumulator_ for the next frame.
 */
#include "platform/Engine.h"

#include "platform/EngineSystem.h"
#include "platform/Time.h"

namespace hoopfall::platform {

namespace {
// Absorbs rounding, so that an accumulated 0.0199999999 still counts as a full step of 0.02.
constexpr double kStepEpsilon = 1e-7;
}

Engine::Engine() {
    Time::Reset();
}

Engine::~Engine() = default;

void Engine::AddSystem(EngineSystem& system) {
    const std::uint8_t hooks = system.hooks();
    // Bit n stands for hook n: a mask of binary 100001 files the system under PreFrame and Render.
    for (int hook = 0; hook < kEngineHookCount; ++hook)
        if ((hooks & (1u << hook)) != 0) hooked_[static_cast<size_t>(hook)].push_back(&system);
}

void Engine::RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);
    for (EngineSystem* s : Hooked(EngineHook::PreFrame)) s->PreFrame();
    scene_.RunStarts();

    const double step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ + kStepEpsilon >= step && steps < kMaxFixedStepsPerFrame) {
        Time::BeginFixedStep();
        for (EngineSystem* s : Hooked(EngineHook::BeforeFixedStep)) s->BeforeFixedStep();
        scene_.RunFixedUpdate();
        scene_.routines().RunFixedStepPhase();
        for (EngineSystem* s : Hooked(EngineHook::FixedStep))
            s->FixedStep(static_cast<float>(step));
        for (EngineSystem* s : Hooked(EngineHook::AfterFixedStep)) s->AfterFixedStep();
        Time::EndFixedStep();
        fixedAccumulator_ -= step;
        ++steps;
    }
    // If 0.5 s has piled up, five steps of 0.02 use 0.1 and the other 0.4 is dropped, so slow
    // frames cannot build an ever longer backlog. A remainder of one step or less is kept.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0.0;

    scene_.RunStarts();
    scene_.RunUpdate();
    scene_.routines().RunFramePhase(Time::frameCount());
    scene_.invokes().Run();
    for (EngineSystem* s : Hooked(EngineHook::Tick)) s->Tick();
    scene_.RunLateUpdate();
    for (EngineSystem* s : Hooked(EngineHook::Render)) s->Render();
    scene_.routines().RunEndOfFramePhase();
    scene_.FlushDestroyed();
}

}  // namespace hoopfall::platform
