#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hoopfall::platform {

/// Small float helpers shared by the engine and the game.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    static constexpr float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static bool Approximately(float a, float b, float eps = 1e-5f) {
        return std::fabs(a - b) <= eps;
    }
    /// The bits of `v`, for telling values apart exactly (signed zeros included).
    static std::uint32_t Bits(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    /// Folds an angle in degrees into (-180, 180].
    static float WrapAngle(float degrees) {
        float a = std::fmod(degrees, 360.0f);
        if (a > 180.0f) a -= 360.0f;
        if (a <= -180.0f) a += 360.0f;
        return a;
    }
};

}  // namespace hoopfall::platform
