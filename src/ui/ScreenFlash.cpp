/*
 * Keeps one fading colour over the screen: Flash sets the colour and fade rate, and Update lowers
 * the opacity, then disables the image at zero.
 */
#include "ui/ScreenFlash.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"

namespace hoopfall {

void ScreenFlash::Flash(platform::Color color, float alpha, float seconds) {
    color_ = color;
    // A weaker flash never dims a stronger one: 0.5 showing and 0.3 asked keeps 0.5.
    alpha_ = std::max(alpha_, alpha);
    // The floor on the time prevents a division by zero.
    fadePerSecond_ = alpha_ / std::max(seconds, 0.01f);
    if (image) {
        image->SetColor(color_.WithAlpha(alpha_));
        image->SetEnabled(true);
    }
}

void ScreenFlash::Update() {
    if (alpha_ <= 0.0f) return;
    alpha_ = std::max(0.0f, alpha_ - fadePerSecond_ * platform::Time::unscaledDeltaTime());
    if (!image) return;
    image->SetColor(color_.WithAlpha(alpha_));
    if (alpha_ <= 0.0f) image->SetEnabled(false);
}

}  // namespace hoopfall
