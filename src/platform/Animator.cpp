/*
 * Runs one named state at a time from a list. Play picks a state by index and sets its clock;
 * Update advances the clock and hands the pose function the elapsed fraction of the length. A
 * state that does not loop ends by clearing the index and firing its finish event.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace hoopfall::platform {

void Animator::AddState(State state) {
    for (State& s : states_) {
        if (s.name == state.name) {
            // Replacing in place keeps the indices, so current_ still points at the same name.
            s = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const State& s) { return s.name == name; });
}

void Animator::Play(std::string_view name, int, float normalizedTime) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name != name) continue;
        current_ = static_cast<int>(i);
        time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * states_[i].length;
        if (states_[i].apply) states_[i].apply(normalizedTime);
        return;
    }
}

std::string_view Animator::currentState() const {
    return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].name)
                         : std::string_view{};
}

void Animator::Update() {
    if (current_ < 0) return;
    State& s = states_[static_cast<size_t>(current_)];
    time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The floor keeps a zero-length state from dividing by zero.
    const float length = std::max(s.length, 1e-4f);
    if (time_ < length) {
        if (s.apply) s.apply(time_ / length);
        return;
    }
    if (s.loop) {
        // Not a loop of subtractions: past 2^24 lengths the float would stop changing.
        time_ = std::fmod(time_, length);
        if (s.apply) s.apply(time_ / length);
        return;
    }
    // A frame can overshoot the end, so the final pose is applied at exactly 1.
    if (s.apply) s.apply(1.0f);
    // Cleared before the event runs, so a state started by the handler is not stopped again.
    current_ = -1;
    // The end event may start another state or add one, so call a copy.
    std::function<void()> finish = s.onFinish;
    if (finish) finish();
}

}  // namespace hoopfall::platform
