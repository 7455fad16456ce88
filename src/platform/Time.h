#pragma once

namespace hoopfall::platform {

/// Frame clocks: scaled game time, real time and the fixed physics step.
///
/// The engine advances them; the game only reads them and sets the time scale.
class Time {
  public:
    /// Scaled seconds of the current frame (the fixed step inside fixed updates).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
    /// Real seconds of the current frame, unaffected by the time scale.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    /// Sets the global time scale; 0 stops fixed steps and scaled waits.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static constexpr float fixedDeltaTime() { return 0.02f; }
    /// Scaled seconds since start.
    static double time() { return time_; }
    /// Real seconds since start.
    static double realtimeSinceStartup() { return realTime_; }
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }

    /// Puts every clock back to zero and the time scale to 1 (a new engine or test).
    static void Reset();
    /// Starts a frame that lasted `realSeconds`.
    static void BeginFrame(float realSeconds);
    static void BeginFixedStep() { inFixedStep_ = true; }
    static void EndFixedStep() { inFixedStep_ = false; }

  private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline double time_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace hoopfall::platform
