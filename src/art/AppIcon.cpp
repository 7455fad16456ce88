#include "art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "art/UiArt.h"
#include "platform/Mathf.h"
#include "platform/Paint.h"
#include "platform/PixelCanvas.h"
#include "platform/Texture.h"

namespace hoopfall {

using namespace platform;

std::unique_ptr<Texture> AppIcon::Draw(int size) {
    size = std::max(size, 16);
    auto texture = std::make_unique<Texture>("AppIcon", size, size);
    PixelCanvas c(*texture);
    // Drawn on a 256-unit square and scaled, so every size has the same composition.
    const float u = static_cast<float>(size) / 256.0f;
    const Color orange = Color::FromBytes(255, 138, 61);
    const Color rim = Color::FromBytes(235, 84, 64);
    const Color net(1.0f, 1.0f, 1.0f, 0.85f);

    c.FillRoundedRect(0, 0, 256 * u, 256 * u, 52 * u,
                      Paint::Linear({0, 0}, {0, 256 * u}, UiArt::kBlue, UiArt::kNight));
    // The hoop is a flat ellipse: its back half is drawn before the ball, the net and the front
    // half after, so the ball reads as dropping through.
    const float cx = 128 * u, cy = 176 * u, rx = 80 * u, ry = 20 * u;
    auto rimArc = [&](float from, float to, float thickness, Color color) {
        constexpr int kSteps = 24;
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = (from + (to - from) * static_cast<float>(i) / kSteps) * Mathf::Deg2Rad;
            const float a1 =
                (from + (to - from) * static_cast<float>(i + 1) / kSteps) * Mathf::Deg2Rad;
            c.DrawLine(cx + rx * std::cos(a0), cy - ry * std::sin(a0), cx + rx * std::cos(a1),
                       cy - ry * std::sin(a1), thickness, color);
        }
    };
    rimArc(0, 180, 12 * u, Color(rim.r * 0.65f, rim.g * 0.65f, rim.b * 0.65f, 1));
    // A fading trail above the ball says it is falling.
    c.FillCircle(104 * u, 52 * u, 24 * u, Color(orange.r, orange.g, orange.b, 0.3f));
    c.FillCircle(116 * u, 86 * u, 34 * u, Color(orange.r, orange.g, orange.b, 0.5f));
    c.FillCircle(
        128 * u, 132 * u, 44 * u,
        Paint::Radial({112 * u, 114 * u}, 56 * u, Color::FromBytes(255, 196, 120), orange));
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6.0f;
        c.DrawLine(cx - rx + 2 * rx * t, cy + 6 * u, cx - 0.55f * rx + 1.1f * rx * t, 236 * u,
                   4 * u, net);
    }
    c.DrawLine(cx - 0.78f * rx, 206 * u, cx + 0.78f * rx, 206 * u, 4 * u, net);
    rimArc(180, 360, 14 * u, rim);
    c.BleedEdgeColors();
    return texture;
}

}  // namespace hoopfall
