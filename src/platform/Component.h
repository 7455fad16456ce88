#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Overrides.h"
#include "platform/Routine.h"

namespace hoopfall::platform {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// The per-frame callbacks that the scene calls only on the live components overriding them.
enum class FramePhase : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr int kFramePhaseCount = 3;

/// The base of every behaviour attached to a scene object.
///
/// Callbacks are named after the moment they run: `Awake` when the object first becomes
/// active, `OnEnable`/`OnDisable` when the component starts or stops being live (enabled on an
/// active object), `Start` before its first update, then `FixedUpdate` every physics step and
/// `Update`/`LateUpdate` every frame, and `OnDestroy` before it goes away.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component; a live change calls OnEnable/OnDisable.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    /// Takes this component's `phase` callback out of the passes, or puts it back, while it has
    /// nothing to do there: a paused callback costs a pass nothing. A callback put back ahead of
    /// a running pass runs in it, one behind it from the next pass, as when a component is
    /// enabled. The pause outlasts disabling and deactivation.
    void SetPhasePaused(FramePhase phase, bool paused);
    bool phasePaused(FramePhase phase) const {
        return (pausedPhases_ & (1u << static_cast<int>(phase))) != 0;
    }
    int GetInstanceID() const { return instanceId_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    /// Starts a timed routine under `name`; it stops when the object is deactivated.
    void StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    /// Calls `call` after `delay` scaled seconds.
    void Invoke(std::string_view name, std::function<void()> call, float delay);
    /// Calls `call` after `delay` and then every `rate` scaled seconds.
    void InvokeRepeating(std::string_view name, std::function<void()> call, float delay,
                         float rate);
    void CancelInvoke(std::string_view name);
    /// Cancels every delayed call of this component.
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// The per-frame callbacks a component type overrides, one bit per FramePhase.
    template <class T>
    static constexpr std::uint8_t PhasesOf();

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    int instanceId_ = 0;
    std::uint8_t phases_ = 0;
    std::uint8_t pausedPhases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;
};

}  // namespace hoopfall::platform

#include "platform/GameObject.h"

namespace hoopfall::platform {

template <class T>
constexpr std::uint8_t Component::PhasesOf() {
    auto bit = [](FramePhase phase) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(phase));
    };
    std::uint8_t phases = 0;
    if constexpr (kOverrides<Component, decltype(&T::FixedUpdate)>)
        phases |= bit(FramePhase::FixedUpdate);
    if constexpr (kOverrides<Component, decltype(&T::Update)>) phases |= bit(FramePhase::Update);
    if constexpr (kOverrides<Component, decltype(&T::LateUpdate)>)
        phases |= bit(FramePhase::LateUpdate);
    return phases;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace hoopfall::platform
