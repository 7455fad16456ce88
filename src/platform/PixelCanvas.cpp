/*
 * Draws shapes by measuring the signed distance from each pixel centre to the shape's outline. A
 * shape method gives Rasterize a bounding box and a distance function; Rasterize clips the box,
 * turns distance into coverage and has BlendAt mix the paint's colour into the packed pixel.
 * ForRows may split the rows over worker threads, so distance functions and paints must be
 * readable from several threads at once. Glow has its own falloff but uses the same row split and
 * blending, while noise and edge bleeding rework stored pixels on the calling thread.
 */
#include "platform/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Mathf.h"
#include "platform/TaskGroup.h"

namespace hoopfall::platform {

namespace {

std::uint8_t ToByte(float v) {
    // Rounds half away from zero like lroundf, without its call: in double, s + 0.5 is exact, so
    // truncating it is the rounding (the same byte for every float, NaN included).
    const float s = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    // The test is negated because NaN fails every comparison: clamp lets NaN through, and
    // converting it to int would be undefined.
    if (!(s >= 0.0f)) return 0;
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(s) + 0.5));
}

std::uint32_t PackColor(Color c) {
    return Texture::Pack(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

Color UnpackColor(std::uint32_t p) {
    return Color::FromBytes(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                            static_cast<int>((p >> 16) & 0xFF), static_cast<int>(p >> 24));
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float length2 = ab.SqrMagnitude();
    // Projects p onto the line and holds t within the segment: from (0, 0) to (10, 0), the point
    // (13, 4) gives t = 1.3, held to 1, so the distance is 5. A zero-length segment takes t = 0
    // and measures to a.
    float t = length2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

/// Signed distance to a rectangle with rounded corners (negative inside).
float RoundedRectDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    // Measures to the rectangle shrunk by the radius, then takes the radius off again, which
    // rounds the corners. With half (10, 5) and radius 2, a point 11 right of the centre has qx =
    // 3 and qy = -3, so it lies 3 - 2 = 1 outside.
    float qx = std::fabs(p.x - centre.x) - (half.x - radius);
    float qy = std::fabs(p.y - centre.y) - (half.y - radius);
    float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// A point of a circle at a picture angle (counter-clockwise as seen, y down in the texture).
Vector2 OnCircle(float cx, float cy, float radius, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {cx + radius * std::cos(a), cy - radius * std::sin(a)};
}

float Smoothstep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float Hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                      (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps 24 bits because a float holds such integers exactly; the result runs from 0 to 1, both
    // included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

/// Calls `row(y)` for every y from y0 to y1. Big areas go in bands on worker threads: every
/// pixel depends only on itself, so the picture comes out the same either way.
template <class Row>
void ForRows(int y0, int y1, int rowPixels, Row&& row) {
    constexpr long kBandPixels = 1L << 17;
    const long rows = y1 - y0 + 1;
    // One band per 131072 pixels, at most 8: 512 x 512 gives 2 and 1024 x 1024 gives 8. Smaller
    // areas stay on the calling thread, as does an empty range, for which the plain loop does
    // nothing.
    const long bands = std::min(8L, rows * std::max(rowPixels, 1) / kBandPixels);
    if (bands < 2) {
        for (int y = y0; y <= y1; ++y) row(y);
        return;
    }
    TaskGroup group;
    for (long b = 0; b < bands; ++b) {
        const int from = y0 + static_cast<int>(rows * b / bands);
        const int to = y0 + static_cast<int>(rows * (b + 1) / bands);
        group.Run([&row, from, to] {
            for (int y = from; y < to; ++y) row(y);
        });
    }
    // The tasks hold row by reference, so they must all finish before this call returns and the
    // caller's lambda goes away.
    group.Wait();
}

}  // namespace

template <class Distance>
void PixelCanvas::Rasterize(float minX, float minY, float maxX, float maxY, Distance&& distance,
                            const Paint& paint) {
    // The extra pixel leaves room for the soft edge, which reaches half a pixel past the outline.
    // Clipping to the canvas here keeps the pixel index below in range.
    int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    int x1 = std::min(width() - 1, static_cast<int>(std::ceil(maxX)) + 1);
    int y1 = std::min(height() - 1, static_cast<int>(std::ceil(maxY)) + 1);
    if (x0 > x1 || y0 > y1) return;
    auto& pixels = texture_.mutablePixels();
    ForRows(y0, y1, x1 - x0 + 1, [&](int y) {
        for (int x = x0; x <= x1; ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Coverage of a pixel by a straight edge at signed distance d from its centre.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            // An outline through the centre gives 0.5, half a pixel inside gives 1, and half a
            // pixel outside gives 0, which skips the paint lookup.
            if (coverage <= 0.0f) continue;
            BlendAt(pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) +
                           static_cast<size_t>(x)],
                    paint.At(p), coverage);
        }
    });
    texture_.MarkChanged();
}

void PixelCanvas::BlendAt(std::uint32_t& pixel, Color src, float coverage) const {
    float sa = src.a * coverage;
    if (sa <= 0.0f) return;
    // Fully opaque: the blend below gives exactly the source colour, so skip its arithmetic.
    if (sa == 1.0f) {
        pixel = PackColor({src.r, src.g, src.b, 1.0f});
        return;
    }
    Color dst = UnpackColor(pixel);
    // The old pixel counts by its own alpha, and the sum is divided by the new alpha. Red at sa =
    // 0.5 over a clear pixel stays pure red with alpha 0.5; over opaque blue it becomes (0.5, 0,
    // 0.5) with alpha 1. Because sa is above 0 here, outA cannot be 0.
    float keep = dst.a * (1.0f - sa);
    float outA = sa + keep;
    Color out{(src.r * sa + dst.r * keep) / outA, (src.g * sa + dst.g * keep) / outA,
              (src.b * sa + dst.b * keep) / outA, outA};
    pixel = PackColor(out);
}

void PixelCanvas::Clear(Color color) {
    auto& pixels = texture_.mutablePixels();
    std::fill(pixels.begin(), pixels.end(), PackColor(color));
    texture_.MarkChanged();
}

void PixelCanvas::BlendPixel(int x, int y, Color color, float coverage) {
    // Tested before indexing, since x = -1 on row 1 would land on the last pixel of row 0.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    auto& pixels = texture_.mutablePixels();
    BlendAt(pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)],
            color, std::clamp(coverage, 0.0f, 1.0f));
    texture_.MarkChanged();
}

Color PixelCanvas::GetPixel(int x, int y) const {
    return UnpackColor(texture_.GetPixel(x, y));
}

void PixelCanvas::FillRect(float x, float y, float width, float height, const Paint& paint) {
    FillRoundedRect(x, y, width, height, 0.0f, paint);
}

void PixelCanvas::FillRoundedRect(float x, float y, float width, float height, float radius,
                                  const Paint& paint) {
    Vector2 half{width * 0.5f, height * 0.5f};
    Vector2 centre{x + half.x, y + half.y};
    // A 100 x 40 rectangle with radius 50 uses 20, giving half-round ends. Width and height must
    // not be negative, as std::clamp needs an upper bound no lower than 0.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Rasterize(
        x, y, x + width, y + height,
        [&](Vector2 p) { return RoundedRectDistance(p, centre, half, r); }, paint);
}

void PixelCanvas::StrokeRoundedRect(float x, float y, float width, float height, float radius,
                                    float thickness, const Paint& paint) {
    Vector2 half{width * 0.5f, height * 0.5f};
    Vector2 centre{x + half.x, y + half.y};
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Rasterize(
        x, y, x + width, y + height,
        [&](Vector2 p) {
            float d = RoundedRectDistance(p, centre, half, r);
            // Cuts the inside out of the filled shape: with thickness 3, a point 1 inside gives
            // max(-1, -2) = -1 and is painted, while one 5 inside gives max(-5, 2) = 2 and is not.
            return std::max(d, -d - thickness);
        },
        paint);
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, const Paint& paint) {
    Vector2 c{cx, cy};
    Rasterize(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [&](Vector2 p) { return Vector2::Distance(p, c) - radius; }, paint);
}

void PixelCanvas::StrokeCircle(float cx, float cy, float radius, float thickness,
                               const Paint& paint) {
    // A thickness beyond the radius fills the disc: radius 5 and thickness 8 give an inner radius
    // of -3, so mid is 1, half is 4 and the centre gets distance -3.
    FillRing(cx, cy, radius - thickness, radius, paint);
}

void PixelCanvas::FillRing(float cx, float cy, float innerRadius, float outerRadius,
                           const Paint& paint) {
    Vector2 c{cx, cy};
    float mid = (innerRadius + outerRadius) * 0.5f;
    float half = (outerRadius - innerRadius) * 0.5f;
    Rasterize(
        cx - outerRadius, cy - outerRadius, cx + outerRadius, cy + outerRadius,
        [&](Vector2 p) { return std::fabs(Vector2::Distance(p, c) - mid) - half; }, paint);
}

void PixelCanvas::FillPolygon(std::span<const Vector2> points, const Paint& paint) {
    if (points.size() < 3) return;
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 q : points) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // The distance function refers to the points without copying them. Rasterize waits for its
    // workers, so the caller's points need only last for this call.
    Rasterize(
        lo.x, lo.y, hi.x, hi.y,
        [&](Vector2 p) {
            float d = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                Vector2 a = points[i], b = points[j];
                d = std::min(d, SegmentDistance(p, a, b));
                // Each edge crossed by a ray going right from p flips inside. Comparing both ends
                // with > counts a vertex at exactly p.y once where the outline passes through it,
                // and skips level edges, so the division never meets b.y == a.y.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        paint);
}

void PixelCanvas::StrokePolygon(std::span<const Vector2> points, float thickness,
                                const Paint& paint) {
    // Two points are enough: the closing edge retraces the first one, which gives a line with
    // round ends.
    if (points.size() < 2) return;
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 q : points) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    float half = thickness * 0.5f;
    Rasterize(
        lo.x - half, lo.y - half, hi.x + half, hi.y + half,
        [&](Vector2 p) {
            float d = 1e30f;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                d = std::min(d, SegmentDistance(p, points[i], points[j]));
            return d - half;
        },
        paint);
}

void PixelCanvas::DrawLine(float x0, float y0, float x1, float y1, float thickness,
                           const Paint& paint) {
    Vector2 a{x0, y0}, b{x1, y1};
    float half = thickness * 0.5f;
    Rasterize(
        std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
        std::max(y0, y1) + half, [&](Vector2 p) { return SegmentDistance(p, a, b) - half; }, paint);
}

void PixelCanvas::DrawArc(float cx, float cy, float radius, float startDegrees, float sweepDegrees,
                          float thickness, const Paint& paint) {
    float half = thickness * 0.5f;
    if (std::fabs(sweepDegrees) >= 360.0f) {
        FillRing(cx, cy, radius - half, radius + half, paint);
        return;
    }
    Vector2 c{cx, cy};
    Vector2 first = OnCircle(cx, cy, radius, startDegrees);
    Vector2 last = OnCircle(cx, cy, radius, startDegrees + sweepDegrees);
    float sweep = std::fabs(sweepDegrees);
    float extent = radius + half;
    Rasterize(
        cx - extent, cy - extent, cx + extent, cy + extent,
        [&](Vector2 p) {
            float angle = std::atan2(cy - p.y, p.x - cx) * Mathf::Rad2Deg;
            // Degrees travelled from the start in the direction of the sweep, folded into 0 to 360
            // by the next two lines. With start 350 and sweep 40, a point at 10 gives -340, then
            // 20, which is within the sweep; without the folding, arcs that pass 0 degrees would
            // break.
            float along = sweepDegrees >= 0.0f ? angle - startDegrees : startDegrees - angle;
            along = std::fmod(along, 360.0f);
            if (along < 0.0f) along += 360.0f;
            if (along <= sweep) return std::fabs(Vector2::Distance(p, c) - radius) - half;
            // Beyond the sweep only the two end points count, so each end gets a round cap of
            // radius half.
            return std::min(Vector2::Distance(p, first), Vector2::Distance(p, last)) - half;
        },
        paint);
}

void PixelCanvas::FillGlow(float cx, float cy, float innerRadius, float outerRadius, Color color) {
    int x0 = std::max(0, static_cast<int>(std::floor(cx - outerRadius)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - outerRadius)));
    int x1 = std::min(width() - 1, static_cast<int>(std::ceil(cx + outerRadius)));
    int y1 = std::min(height() - 1, static_cast<int>(std::ceil(cy + outerRadius)));
    // The lower limit avoids dividing by zero when both radii are equal; the glow then ends in a
    // hard edge.
    float span = std::max(outerRadius - innerRadius, 1e-4f);
    auto& pixels = texture_.mutablePixels();
    ForRows(y0, y1, x1 - x0 + 1, [&](int y) {
        for (int x = x0; x <= x1; ++x) {
            float d = Vector2::Distance(
                {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, {cx, cy});
            float t = std::clamp((d - innerRadius) / span, 0.0f, 1.0f);
            // With radii 10 and 30, a pixel at distance 15 has t = 0.25 and strength 1 - 0.15625,
            // about 0.84.
            float strength = 1.0f - Smoothstep(t);
            if (strength <= 0.0f) continue;
            BlendAt(pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) +
                           static_cast<size_t>(x)],
                    color, strength);
        }
    });
    texture_.MarkChanged();
}

void PixelCanvas::AddNoise(float strength, float cellSize, std::uint32_t seed) {
    float cell = std::max(cellSize, 1.0f);
    auto& pixels = texture_.mutablePixels();
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            float gx = (static_cast<float>(x) + 0.5f) / cell,
                  gy = (static_cast<float>(y) + 0.5f) / cell;
            int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
            float fx = Smoothstep(gx - static_cast<float>(ix)),
                  fy = Smoothstep(gy - static_cast<float>(iy));
            float top = Mathf::Lerp(Hash01(ix, iy, seed), Hash01(ix + 1, iy, seed), fx);
            float bottom = Mathf::Lerp(Hash01(ix, iy + 1, seed), Hash01(ix + 1, iy + 1, seed), fx);
            // Maps noise from 0..1 to -1..1 around a factor of 1: strength 0.2 gives factors from
            // 0.8 to 1.2, and noise 0.75 gives 1.1.
            float factor = 1.0f + strength * (2.0f * Mathf::Lerp(top, bottom, fy) - 1.0f);
            std::uint32_t& pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) +
                                          static_cast<size_t>(x)];
            Color c = UnpackColor(pixel);
            // PackColor clamps each channel, so brightened colours stop at full instead of
            // spilling into the next byte.
            pixel = PackColor({c.r * factor, c.g * factor, c.b * factor, c.a});
        }
    }
    texture_.MarkChanged();
}

// Colour spreads just one pixel out from the drawn area, because filled pixels keep alpha 0 and so
// carry no weight for their neighbours. Later drawing does not pick it up either: BlendAt weights
// the old colour by its alpha.
void PixelCanvas::BleedEdgeColors() {
    const std::vector<std::uint32_t> source = texture_.pixels();
    auto& pixels = texture_.mutablePixels();
    int w = width(), h = height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t index = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if ((source[index] >> 24) != 0) continue;
            // Most clear pixels lie far from any drawn one: a look at the neighbours' alpha bytes
            // settles those without the weighted sum (which would come to nothing).
            bool drawnNeighbour = false;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1) && !drawnNeighbour; ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
                    if ((source[static_cast<size_t>(ny) * static_cast<size_t>(w) +
                                static_cast<size_t>(nx)] >>
                         24) != 0) {
                        drawnNeighbour = true;
                        break;
                    }
            if (!drawnNeighbour) continue;
            // Weighting by alpha keeps faint neighbours from counting as much as solid ones: red
            // at alpha 1 with blue at alpha 0.2 gives about 0.83 red and 0.17 blue.
            float r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    Color n = UnpackColor(source[static_cast<size_t>(ny) * static_cast<size_t>(w) +
                                                 static_cast<size_t>(nx)]);
                    r += n.r * n.a;
                    g += n.g * n.a;
                    b += n.b * n.a;
                    weight += n.a;
                }
            }
            if (weight > 0.0f)
                pixels[index] = PackColor({r / weight, g / weight, b / weight, 0.0f});
        }
    }
    texture_.MarkChanged();
}

}  // namespace hoopfall::platform
