/*
 * Float RGBA arithmetic usable in constant expressions. Nothing here clamps, so sums, differences
 * and scaled colours can leave [0, 1]; Lerp relies on this, as its difference may be negative.
 */
#pragma once

#include <cstdint>

namespace hoopfall::platform {

/// An RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    /// A colour from 8-bit components, each divided by 255.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// A colour from 0xRRGGBB, opaque.
    static constexpr Color FromHex(std::uint32_t rgb) {
        // Each mask keeps one byte, so bits above the low 24 are ignored: 0xFF8000 splits into
        // 255, 128 and 0, giving about (1, 0.502, 0).
        return FromBytes(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF));
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Scales alpha too, unlike WithAlpha, which leaves the other components alone.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Component-wise product, as a tint applies to a picture.
    constexpr Color Tint(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 1.5 gives 0.8.
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
};

}  // namespace hoopfall::platform
