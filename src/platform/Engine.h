#pragma once

#include <vector>

#include "platform/Scene.h"

namespace hoopfall::platform {

class EngineSystem;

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
    /// Adds a system whose hooks run every frame; the engine does not own it.
    void AddSystem(EngineSystem& system);
    /// Runs one frame that lasted `realSeconds` of real time.
    void RunFrame(float realSeconds);
    /// Most fixed steps run in one frame; the rest of a long frame is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 5;

  private:
    Scene scene_;
    std::vector<EngineSystem*> systems_;
    double fixedAccumulator_ = 0.0;
};

}  // namespace hoopfall::platform
