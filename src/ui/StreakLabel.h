#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace hoopfall::platform {
class Text;
}

namespace hoopfall {

/// The swish label grows with the streak: every swish in a row makes it bigger and hotter, from
/// green through yellow to orange-white. Sits on the label beside its pop-up animation and
/// scales what the animation sets, after it.
class StreakLabel : public platform::Component {
  public:
    platform::Text* label = nullptr;

    /// Scale and colour of the label for a streak of `count` swishes.
    static float ScaleOf(int count);
    static platform::Color ColorOf(int count);
    /// The streak the label shows now.
    void SetCount(int count) { count_ = count; }
    int count() const { return count_; }

    void LateUpdate() override;

  private:
    int count_ = 0;
};

}  // namespace hoopfall
