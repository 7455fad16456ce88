#include "platform/Engine.h"

#include "platform/EngineSystem.h"
#include "platform/Time.h"

namespace hoopfall::platform {

namespace {
constexpr double kStepEpsilon = 1e-7;
}

Engine::Engine() {
    Time::Reset();
}

Engine::~Engine() = default;

void Engine::AddSystem(EngineSystem& system) {
    systems_.push_back(&system);
}

void Engine::RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);
    for (EngineSystem* s : systems_) s->PreFrame();
    scene_.RunStarts();

    const double step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ + kStepEpsilon >= step && steps < kMaxFixedStepsPerFrame) {
        Time::BeginFixedStep();
        for (EngineSystem* s : systems_) s->BeforeFixedStep();
        scene_.RunFixedUpdate();
        scene_.routines().RunFixedStepPhase();
        for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(step));
        for (EngineSystem* s : systems_) s->AfterFixedStep();
        Time::EndFixedStep();
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0.0;

    scene_.RunStarts();
    scene_.RunUpdate();
    scene_.routines().RunFramePhase(Time::frameCount());
    scene_.invokes().Run();
    for (EngineSystem* s : systems_) s->Tick();
    scene_.RunLateUpdate();
    for (EngineSystem* s : systems_) s->Render();
    scene_.routines().RunEndOfFramePhase();
    scene_.FlushDestroyed();
}

}  // namespace hoopfall::platform
