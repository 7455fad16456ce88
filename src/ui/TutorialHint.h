#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace hoopfall::platform {
class RectTransform;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

/// One tutorial hint on the HUD: a short call to action, a line that says what it does, and a
/// pulsing hand. A hint may have a second step that takes over once the ball has been tapped
/// into play, so the first hint can say "tap" and then what the next taps do.
class TutorialHint : public platform::Component {
  public:
    /// The caption and its explanation for one step.
    struct Step {
        std::string title;
        std::string detail;
    };

    platform::Text* title = nullptr;
    platform::Text* detail = nullptr;
    platform::RectTransform* hand = nullptr;
    /// The first step shows while the ball waits for its first tap, the second after it.
    std::vector<Step> steps;

    /// The step to show: 0 while the ball has not been tapped into play, else the last one.
    static size_t StepFor(bool ballWaiting, size_t stepCount);
    /// The hand's scale at `time` seconds: a tap's press and release, over and over.
    static float HandScale(float time);
    /// The step shown now.
    size_t shown() const { return shown_; }

    void OnEnable() override;
    void Update() override;

  private:
    void Show(size_t step);

    size_t shown_ = 0;
    float time_ = 0.0f;
};

}  // namespace hoopfall
