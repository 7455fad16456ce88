#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace hoopfall::platform {

/// Plays named animation states built in code: each state applies its pose for a normalised
/// time in [0, 1] and may fire an event when it reaches its end.
class Animator : public Component {
  public:
    struct State {
        std::string name;
        float length = 1.0f;  ///< seconds
        bool loop = false;
        std::function<void(float normalizedTime)> apply;
        std::function<void()> onFinish;
    };

    /// Adds (or replaces) a state.
    void AddState(State state);
    bool HasState(std::string_view name) const;
    /// Plays `name` from `normalizedTime`; the layer is kept for the familiar call form.
    void Play(std::string_view name, int layer = 0, float normalizedTime = 0.0f);
    void Stop() { current_ = -1; }
    /// The state playing now, or an empty view.
    std::string_view currentState() const;
    bool isPlaying() const { return current_ >= 0; }
    /// Real time (true) or scaled time (false, the default).
    bool unscaledTime = false;

    void Update() override;

  private:
    std::vector<State> states_;
    int current_ = -1;
    float time_ = 0.0f;
};

}  // namespace hoopfall::platform
