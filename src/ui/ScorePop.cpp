#include "ui/ScorePop.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace hoopfall {

float ScorePop::PunchOf(int points) {
    // Each point adds to the punch, up to two thirds more than the label's size.
    return std::min(0.12f + 0.06f * static_cast<float>(std::max(points, 0)), 0.66f);
}

void ScorePop::Pop(int points) {
    punch_ = std::max(punch_ * 0.5f, PunchOf(points));
    time_ = 0.0f;
    length_ = 0.3f + 0.04f * static_cast<float>(std::min(points, 10));
}

void ScorePop::Celebrate() {
    punch_ = 0.8f;
    time_ = 0.0f;
    length_ = 0.9f;
    gold_ = 1.0f;
}

void ScorePop::Update() {
    const float dt = platform::Time::unscaledDeltaTime();
    time_ += dt;
    // A fast swell, then a springy settle back to 1.
    const float t = time_ / length_;
    float s = 1.0f;
    if (t < 0.18f)
        s = 1.0f + punch_ * (t / 0.18f);
    else if (t < 1.0f)
        s = 1.0f + punch_ * std::exp(-4.0f * (t - 0.18f)) * std::cos((t - 0.18f) * 9.0f);
    scale_ = s;
    gold_ = std::max(0.0f, gold_ - dt * 0.6f);
    if (!label) return;
    label->transform().SetLocalScale({s, s, 1.0f});
    label->SetColor(platform::Color::Lerp(restColor, bestColor, std::min(1.0f, gold_ * 1.5f)));
}

}  // namespace hoopfall
