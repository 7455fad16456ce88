#include "ui/StreakLabel.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace hoopfall {

using platform::Color;

float StreakLabel::ScaleOf(int count) {
    return 1.0f + 0.14f * static_cast<float>(std::clamp(count - 1, 0, 6));
}

Color StreakLabel::ColorOf(int count) {
    const Color steps[] = {Color::FromBytes(37, 219, 174), Color::FromBytes(160, 230, 90),
                           Color::FromBytes(255, 214, 74), Color::FromBytes(255, 150, 60),
                           Color::FromBytes(255, 236, 200)};
    return steps[std::clamp(count - 1, 0, 4)];
}

void StreakLabel::LateUpdate() {
    if (!label || count_ <= 0) return;
    // The pop-up animation has set this frame's scale and fade: grow and tint on top of it.
    platform::Transform& t = label->transform();
    const float s = ScaleOf(count_);
    const platform::Vector3 scale = t.localScale();
    t.SetLocalScale({scale.x * s, scale.y * s, 1.0f});
    label->SetColor(ColorOf(count_).WithAlpha(label->color().a));
}

}  // namespace hoopfall
