#pragma once

namespace hoopfall::platform {

/// A part of the engine (input, physics, tweens, audio, rendering) that the frame drives.
///
/// The engine calls the hooks of every system in the order the systems were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: read input and route pointer events.
    virtual void PreFrame() {}
    /// Start of a fixed step: push moved transforms into physics.
    virtual void BeforeFixedStep() {}
    /// After FixedUpdate and the routines waiting for the step: advance physics by `dt`.
    virtual void FixedStep(float /*dt*/) {}
    /// End of a fixed step: dispatch buffered contacts, write bodies back into transforms.
    virtual void AfterFixedStep() {}
    /// After Update, routines and delayed calls: tweens, particles, audio clocks.
    virtual void Tick() {}
    /// After LateUpdate: draw the frame.
    virtual void Render() {}
};

}  // namespace hoopfall::platform
