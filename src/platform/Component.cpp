/*
 * Keeps a component's enabled and paused flags and tells the owner's scene when a change affects
 * its passes. Routines and delayed calls are handed to the scene's own schedulers together with
 * the component, so no timing state is held here. The methods reach the scene through owner_
 * unchecked, so it must be set before they are called.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace hoopfall::platform {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or while the object is inactive, only the flag changes and no callback runs.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled && !live_) {
        owner_->scene().SetLive(*this, true);
        OnEnable();
        // Re-enabling a component that has already started does not queue Start again.
        if (!started_) owner_->scene().QueueStart(*this);
    } else if (!enabled && live_) {
        owner_->scene().SetLive(*this, false);
        OnDisable();
    }
}

void Component::SetPhasePaused(FramePhase phase, bool paused) {
    // One bit per phase: LateUpdate has the value 2, so its bit is 1 << 2 = 4.
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<int>(phase));
    if (phasePaused(phase) == paused) return;
    pausedPhases_ = static_cast<std::uint8_t>(paused ? pausedPhases_ | bit : pausedPhases_ & ~bit);
    // The scene's pass changes only for a live component that overrides this phase; otherwise the
    // pause is just remembered in pausedPhases_.
    if (live_ && (phases_ & bit) != 0)
        owner_->scene().SetInPhase(*this, static_cast<int>(phase), !paused);
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    // Like the engines we mirror, an inactive object cannot start routines.
    if (!owner_->activeInHierarchy()) return;
    owner_->scene().routines().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    owner_->scene().routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    owner_->scene().routines().StopAll(*this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return owner_->scene().routines().IsRunning(*this, name);
}

void Component::Invoke(std::string_view name, std::function<void()> call, float delay) {
    owner_->scene().invokes().Invoke(*this, name, std::move(call), delay);
}

void Component::InvokeRepeating(std::string_view name, std::function<void()> call, float delay,
                                float rate) {
    owner_->scene().invokes().InvokeRepeating(*this, name, std::move(call), delay, rate);
}

void Component::CancelInvoke(std::string_view name) {
    owner_->scene().invokes().Cancel(*this, name);
}

void Component::CancelInvoke() {
    owner_->scene().invokes().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return owner_->scene().invokes().IsInvoking(*this, name);
}

}  // namespace hoopfall::platform
