#pragma once

#include <array>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Scene.h"

namespace hoopfall::platform {

/// Runs one frame at a time in a fixed order:
/// input → fixed steps → Update → routines and delayed calls → tweens → LateUpdate → render →
/// end-of-frame routines → destroyed objects removed.
///
/// Each fixed step of 0.02 s of scaled time: push transforms → FixedUpdate → routines waiting for
/// the step → physics step → contacts dispatched → bodies written back. A time scale of 0 runs
/// none.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return scene_; }
    /// Adds a system whose hooks (those its hooks() names) run every frame; the engine does not
    /// own it.
    void AddSystem(EngineSystem& system);
    /// Runs one frame that lasted `realSeconds` of real time.
    void RunFrame(float realSeconds);
    /// Most fixed steps run in one frame; the rest of a long frame is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 5;

  private:
    Scene scene_;
    /// Per hook, the systems that have it, in the order they were added.
    std::array<std::vector<EngineSystem*>, kEngineHookCount> hooked_;
    const std::vector<EngineSystem*>& Hooked(EngineHook hook) const {
        return hooked_[static_cast<size_t>(hook)];
    }
    double fixedAccumulator_ = 0.0;
};

}  // namespace hoopfall::platform
