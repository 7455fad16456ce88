#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace hoopfall::platform {
class Text;
}

namespace hoopfall {

/// Makes the HUD's score answer each pass: the number punches up in size by as much as the
/// points were worth and settles back; a new best score turns it gold and gives it a longer,
/// bigger swell. Runs on real time, so a pause does not freeze it mid-pop.
class ScorePop : public platform::Component {
  public:
    platform::Text* label = nullptr;
    /// The label's own colour, to which it returns.
    platform::Color restColor = platform::Color::White();
    platform::Color bestColor = platform::Color::FromBytes(255, 207, 74);

    /// The extra scale of a pop worth `points` (1 for a plain pass, more for a streak).
    static float PunchOf(int points);
    /// Pops the score for a pass worth `points`.
    void Pop(int points);
    /// The best score's own moment.
    void Celebrate();
    /// The scale the label shows now.
    float scale() const { return scale_; }

    void Update() override;

  private:
    float punch_ = 0.0f;
    float time_ = 10.0f;
    float length_ = 0.35f;
    float gold_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace hoopfall
