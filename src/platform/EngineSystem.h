#pragma once

#include <cstdint>

#include "platform/Overrides.h"

namespace hoopfall::platform {

/// The moments of a frame at which the engine calls its systems.
enum class EngineHook : std::uint8_t {
    PreFrame,
    BeforeFixedStep,
    FixedStep,
    AfterFixedStep,
    Tick,
    Render
};
inline constexpr int kEngineHookCount = 6;

/// A part of the engine (input, physics, tweens, audio, rendering) that the frame drives.
///
/// The engine calls the hooks of every system in the order the systems were added, and only the
/// hooks the system says it has (hooks(); every hook unless a type says otherwise).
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

    /// The hooks the engine calls, one bit per EngineHook, read once when the system is added. A
    /// final system type answers HooksOf<itself>() so the frame skips the hooks it leaves empty.
    virtual std::uint8_t hooks() const { return 0xFF; }
    /// The hooks type T overrides.
    template <class T>
    static constexpr std::uint8_t HooksOf();
};

template <class T>
constexpr std::uint8_t EngineSystem::HooksOf() {
    auto bit = [](EngineHook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(hook));
    };
    std::uint8_t hooks = 0;
    if constexpr (kOverrides<EngineSystem, decltype(&T::PreFrame)>)
        hooks |= bit(EngineHook::PreFrame);
    if constexpr (kOverrides<EngineSystem, decltype(&T::BeforeFixedStep)>)
        hooks |= bit(EngineHook::BeforeFixedStep);
    if constexpr (kOverrides<EngineSystem, decltype(&T::FixedStep)>)
        hooks |= bit(EngineHook::FixedStep);
    if constexpr (kOverrides<EngineSystem, decltype(&T::AfterFixedStep)>)
        hooks |= bit(EngineHook::AfterFixedStep);
    if constexpr (kOverrides<EngineSystem, decltype(&T::Tick)>) hooks |= bit(EngineHook::Tick);
    if constexpr (kOverrides<EngineSystem, decltype(&T::Render)>)
        hooks |= bit(EngineHook::Render);
    return hooks;
}

}  // namespace hoopfall::platform
