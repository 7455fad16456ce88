#pragma once

#include <algorithm>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

/// What a PixelCanvas fills a shape with: a plain colour, or a linear or radial gradient between
/// two colours. A Color converts to a plain paint, so `FillCircle(x, y, r, Color::Red())` works.
struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Color from = Color::White();
    Color to = Color::White();
    /// Linear: `from` at `start`, `to` at `end`. Radial: `from` at `start` (the centre), `to` at
    /// `radius` from it and beyond. Points in texture pixels.
    Vector2 start{};
    Vector2 end{};
    float radius = 0.0f;

    constexpr Paint() = default;
    constexpr Paint(Color color) : from(color), to(color) {}  // NOLINT: a colour is a paint

    /// A gradient along the line from `start` to `end`, flat beyond both ends.
    static constexpr Paint Linear(Vector2 start, Vector2 end, Color from, Color to) {
        Paint p(from);
        p.kind = Kind::Linear;
        p.to = to;
        p.start = start;
        p.end = end;
        return p;
    }
    /// A gradient from `inner` at `centre` to `outer` at `radius`.
    static constexpr Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        Paint p(inner);
        p.kind = Kind::Radial;
        p.to = outer;
        p.start = centre;
        p.radius = radius;
        return p;
    }

    /// The colour at a texture point.
    Color At(Vector2 p) const {
        if (kind == Kind::Solid) return from;
        float t = 0.0f;
        if (kind == Kind::Linear) {
            Vector2 axis = end - start;
            float length2 = axis.SqrMagnitude();
            t = length2 > 0.0f ? Vector2::Dot(p - start, axis) / length2 : 0.0f;
        } else {
            t = radius > 0.0f ? Vector2::Distance(p, start) / radius : 1.0f;
        }
        return Mix(from, to, std::clamp(t, 0.0f, 1.0f));
    }

    /// Mixes with premultiplied alpha, so fading to a clear colour does not darken the edge.
    static constexpr Color Mix(Color a, Color b, float t) {
        float alpha = a.a + (b.a - a.a) * t;
        if (alpha <= 0.0f)
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 0.0f};
        float wa = a.a * (1.0f - t), wb = b.a * t;
        return {(a.r * wa + b.r * wb) / alpha, (a.g * wa + b.g * wb) / alpha,
                (a.b * wa + b.b * wb) / alpha, alpha};
    }
};

}  // namespace hoopfall::platform
