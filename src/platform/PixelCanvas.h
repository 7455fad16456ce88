#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/Color.h"
#include "platform/Paint.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {

/// Draws anti-aliased shapes into a Texture, so every picture of the game can be made by code at
/// load: `PixelCanvas canvas(texture); canvas.FillCircle(32, 32, 30, Color::FromHex(0xFF8800));`
///
/// Coordinates are texture pixels with the origin at the top left and y down; pixel (x, y) covers
/// [x, x + 1) × [y, y + 1). Edges are smoothed over about one pixel. Every shape is blended
/// "over" what is already there (straight alpha). Angles are in degrees, counter-clockwise as the
/// picture is seen (0 points right, 90 up). Strokes of closed shapes lie inside their outline, so
/// a shape never grows past the size it is given.
class PixelCanvas {
  public:
    explicit PixelCanvas(Texture& target) : texture_(target) {}

    Texture& texture() const { return texture_; }
    int width() const { return texture_.width(); }
    int height() const { return texture_.height(); }

    /// Sets every pixel to `color` (no blending).
    void Clear(Color color = Color::Clear());
    /// Blends `color` into one pixel with the given coverage (0 to 1).
    void BlendPixel(int x, int y, Color color, float coverage = 1.0f);
    /// The pixel as a colour, for checks and effects.
    Color GetPixel(int x, int y) const;

    /// A colour to blend into one pixel and its coverage (0 to 1; 0 leaves the pixel alone).
    struct Blend {
        Color color;
        float coverage = 0.0f;
    };
    /// Blends `shade(x, y)` (a Blend) into every pixel: the same as BlendPixel on each one, with
    /// one change mark for the whole picture rather than one per pixel (marks are shared by every
    /// thread that draws).
    template <class Shade>
    void BlendEach(Shade&& shade) {
        auto& pixels = texture_.mutablePixels();
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const Blend blend = shade(x, y);
                if (blend.coverage > 0.0f)
                    BlendAt(pixels[static_cast<size_t>(y) * static_cast<size_t>(width()) +
                                   static_cast<size_t>(x)],
                            blend.color, std::min(blend.coverage, 1.0f));
            }
        texture_.MarkChanged();
    }

    void FillRect(float x, float y, float width, float height, const Paint& paint);
    /// A rectangle with corners rounded by `radius` (clamped to half the shorter side).
    void FillRoundedRect(float x, float y, float width, float height, float radius,
                         const Paint& paint);
    /// The outline of a rounded rectangle, `thickness` wide, inside its edge.
    void StrokeRoundedRect(float x, float y, float width, float height, float radius,
                           float thickness, const Paint& paint);
    void FillCircle(float cx, float cy, float radius, const Paint& paint);
    /// The outline of a circle, `thickness` wide, inside its radius.
    void StrokeCircle(float cx, float cy, float radius, float thickness, const Paint& paint);
    /// The band between two radii.
    void FillRing(float cx, float cy, float innerRadius, float outerRadius, const Paint& paint);
    /// A polygon (convex or not; crossing edges fill by the even-odd rule).
    void FillPolygon(std::span<const Vector2> points, const Paint& paint);
    void FillPolygon(std::initializer_list<Vector2> points, const Paint& paint) {
        FillPolygon(std::span<const Vector2>(points.begin(), points.size()), paint);
    }
    /// The closed outline of a polygon, `thickness` wide, centred on its edges.
    void StrokePolygon(std::span<const Vector2> points, float thickness, const Paint& paint);
    /// A straight line `thickness` wide with round ends.
    void DrawLine(float x0, float y0, float x1, float y1, float thickness, const Paint& paint);
    /// Part of a circle's outline from `startDegrees` over `sweepDegrees` (negative: clockwise),
    /// `thickness` wide and centred on the radius, with round ends.
    void DrawArc(float cx, float cy, float radius, float startDegrees, float sweepDegrees,
                 float thickness, const Paint& paint);
    /// A soft light: full `color` up to `innerRadius`, fading smoothly to nothing at
    /// `outerRadius`.
    void FillGlow(float cx, float cy, float innerRadius, float outerRadius, Color color);
    /// Varies the brightness of the picture by `strength` (0 to 1) with smooth value noise of
    /// `cellSize` pixel cells; the same seed gives the same picture. Alpha is left alone.
    void AddNoise(float strength, float cellSize, std::uint32_t seed);
    /// Gives fully transparent pixels the colour of their drawn neighbours (alpha stays 0), so a
    /// filtered picture has no dark fringe where its edge meets the clear background. Call it
    /// once when the picture is finished.
    void BleedEdgeColors();

  private:
    template <class Distance>
    void Rasterize(float minX, float minY, float maxX, float maxY, Distance&& distance,
                   const Paint& paint);
    void BlendAt(std::uint32_t& pixel, Color color, float coverage) const;

    Texture& texture_;
};

}  // namespace hoopfall::platform
