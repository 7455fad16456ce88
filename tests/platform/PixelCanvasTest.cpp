/*
 * Draws shapes, gradients, glows and noise into a small texture and reads the pixels back.
 * Expected values come from geometry: a pixel is sampled at its centre, half a unit from its
 * index, and the sum of all alphas is compared with the shape's exact area. Row 0 is the top, so
 * up means a smaller y. Colours are stored in 8 bits with alpha kept separate from colour, which
 * is why many comparisons allow a small tolerance and why clear pixels can still carry a colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"
#include "platform/PixelCanvas.h"

using namespace hoopfall::platform;

namespace {

constexpr float kByte = 1.0f / 255.0f;

/// Total coverage of the canvas: the sum of every pixel's alpha, in pixels.
float CoveredArea(const PixelCanvas& c) {
    // An edge pixel adds just its covered fraction, so smooth edges still sum to the true area.
    // This holds only for opaque paint on a canvas that was clear.
    float sum = 0.0f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.GetPixel(x, y).a;
    return sum;
}

// The default tolerance is two 8-bit steps, about 0.008. Rounding alone moves a channel of 0.5 to
// 128 / 255, about 0.502.
bool Near(Color a, Color b, float tolerance = 2.0f * kByte) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Each test gets a fresh pair. The texture is declared first because the canvas is constructed on
// it.
struct PixelCanvasDrawing : ::testing::Test {
    Texture texture{"Test", 64, 64};
    PixelCanvas canvas{texture};
};

}  // namespace

TEST_F(PixelCanvasDrawing, CircleIsSolidInsideClearOutsideAndSmoothAtTheEdge) {
    canvas.FillCircle(32.0f, 32.0f, 20.5f, Color::Red());
    EXPECT_EQ(canvas.GetPixel(32, 32), Color::Red());
    EXPECT_EQ(canvas.GetPixel(32, 13), Color::Red());  // its centre 18.5 from the circle's
    EXPECT_EQ(canvas.GetPixel(2, 2).a, 0.0f);
    EXPECT_EQ(canvas.GetPixel(32, 10).a, 0.0f);  // 21.5 from it
    // The edge runs through the centre of pixel (52, 32): half of it is covered.
    float edge = canvas.GetPixel(52, 32).a;
    EXPECT_GT(edge, 0.4f);
    EXPECT_LT(edge, 0.6f);
    EXPECT_EQ(canvas.GetPixel(52, 32).r, 1.0f);  // partial coverage fades alpha, not colour
    // Anti-aliasing keeps the area of the shape.
    EXPECT_NEAR(CoveredArea(canvas), Mathf::PI * 20.5f * 20.5f, 0.005f * Mathf::PI * 420.0f);
    EXPECT_NE(texture.version(), Texture("Other", 1, 1).version());
}

TEST_F(PixelCanvasDrawing, ShapesCoverTheirArea) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert.
        void (*draw)(PixelCanvas&);
        float area;
        int insideX, insideY;
        int outsideX, outsideY;
    };
    // Areas follow from the outline. The rounded corners together lose (4 - pi) * 36, about 31
    // pixels. A stroke lies within its outline, so a circle of radius 20 stroked 4 wide is a ring
    // from 16 to 20. The thick line adds two half discs of radius 3, one full disc of 9 pi.
    const Case cases[] = {
        {"rect on pixel edges", [](PixelCanvas& c) { c.FillRect(10, 12, 20, 8, Color::White()); },
         160.0f, 10, 12, 9, 12},
        {"rounded rect", [](PixelCanvas& c) { c.FillRoundedRect(4, 4, 40, 20, 6, Color::White()); },
         40.0f * 20.0f - (4.0f - Mathf::PI) * 36.0f, 24, 14, 4, 4},
        {"ring", [](PixelCanvas& c) { c.FillRing(32, 32, 10, 20, Color::White()); },
         Mathf::PI * (400.0f - 100.0f), 32, 17, 32, 32},
        {"stroked circle lies inside",
         [](PixelCanvas& c) { c.StrokeCircle(32, 32, 20, 4, Color::White()); },
         Mathf::PI * (400.0f - 256.0f), 32, 13, 32, 11},
        {"stroked rect lies inside",
         [](PixelCanvas& c) { c.StrokeRoundedRect(10, 10, 40, 30, 0, 2, Color::White()); },
         40.0f * 30.0f - 36.0f * 26.0f, 10, 20, 9, 20},
        {"triangle",
         [](PixelCanvas& c) {
             c.FillPolygon({{10, 50}, {50, 50}, {30, 10}}, Color::White());
         },
         800.0f, 30, 40, 12, 12},
        {"concave L",
         [](PixelCanvas& c) {
             // The area is 40 x 20 plus 20 x 20. The outside pixel (30, 30) lies in the notch,
             // within the bounding box, so filling across the notch would be noticed.
             c.FillPolygon({{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}},
                           Color::White());
         },
         1200.0f, 10, 30, 30, 30},
        {"thick line", [](PixelCanvas& c) { c.DrawLine(10, 32, 50, 32, 6, Color::White()); },
         40.0f * 6.0f + Mathf::PI * 9.0f, 30, 30, 30, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one canvas, and an earlier shape left on it would add to the next one's
        // area.
        canvas.Clear();
        c.draw(canvas);
        EXPECT_NEAR(CoveredArea(canvas), c.area, 0.02f * c.area + 2.0f);
        EXPECT_EQ(canvas.GetPixel(c.insideX, c.insideY).a, 1.0f);
        EXPECT_EQ(canvas.GetPixel(c.outsideX, c.outsideY).a, 0.0f);
    }
}

TEST_F(PixelCanvasDrawing, ArcCoversOnlyItsSweep) {
    // A quarter from 0 degrees (right) counter-clockwise to 90 (up, towards row 0).
    canvas.DrawArc(32, 32, 20, 0, 90, 4, Color::White());
    // The offset along x and y of a point on the arc's middle line at 45 degrees, about 14.14. Its
    // signs pick the quadrant, so (46, 17) is up and to the right, inside the sweep, while the
    // other two pixels are on the same circle but outside it.
    float diagonal = 20.0f / std::sqrt(2.0f);
    EXPECT_EQ(canvas.GetPixel(static_cast<int>(32 + diagonal), static_cast<int>(32 - diagonal)).a,
              1.0f);
    EXPECT_EQ(canvas.GetPixel(static_cast<int>(32 - diagonal), static_cast<int>(32 + diagonal)).a,
              0.0f);
    EXPECT_EQ(canvas.GetPixel(static_cast<int>(32 + diagonal), static_cast<int>(32 + diagonal)).a,
              0.0f);
    EXPECT_EQ(canvas.GetPixel(32, 32).a, 0.0f);
    // Quarter of the ring plus the round ends.
    EXPECT_NEAR(CoveredArea(canvas), 0.25f * Mathf::PI * (22 * 22 - 18 * 18) + Mathf::PI * 4.0f,
                8.0f);

    canvas.Clear();
    // The sign of the sweep gives the direction, so the same start angle now covers the lower
    // right quadrant.
    canvas.DrawArc(32, 32, 20, 0, -90, 4, Color::White());  // clockwise: down
    EXPECT_EQ(canvas.GetPixel(static_cast<int>(32 + diagonal), static_cast<int>(32 + diagonal)).a,
              1.0f);
}

TEST_F(PixelCanvasDrawing, BlendsOverWithStraightAlpha) {
    struct Case {
        const char* name;
        Color below;
        Color above;
        Color expected;
    };
    // Half over half leaves alpha 0.5 + 0.5 * 0.5 = 0.75. Red supplies 0.5 of that and blue 0.25,
    // and dividing by 0.75 gives the straight colour 2/3 and 1/3. Without that division, half red
    // over nothing would come out darker.
    const Case cases[] = {
        {"half red over blue", Color(0, 0, 1), Color(1, 0, 0, 0.5f), Color(0.5f, 0, 0.5f)},
        {"half red over nothing keeps its colour", Color::Clear(), Color(1, 0, 0, 0.5f),
         Color(1, 0, 0, 0.5f)},
        {"half over half", Color(0, 0, 1, 0.5f), Color(1, 0, 0, 0.5f),
         Color(2.0f / 3, 0, 1.0f / 3, 0.75f)},
        {"clear changes nothing", Color(0, 1, 0), Color::Clear(), Color(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear(c.below);
        canvas.FillRect(0, 0, 64, 64, c.above);
        EXPECT_TRUE(Near(canvas.GetPixel(20, 20), c.expected));
    }
}

TEST_F(PixelCanvasDrawing, GradientsRunBetweenTheirColours) {
    canvas.FillRect(0, 0, 64, 64, Paint::Linear({0, 0}, {64, 0}, Color::Red(), Color(0, 0, 1)));
    // The end pixels are sampled half a pixel inside the gradient, at 0.5 / 64 or about 0.008 of
    // the way, so they are close to the end colours but not equal to them.
    EXPECT_TRUE(Near(canvas.GetPixel(0, 10), Color::Red(), 0.02f));
    EXPECT_TRUE(Near(canvas.GetPixel(63, 10), Color(0, 0, 1), 0.02f));
    EXPECT_TRUE(Near(canvas.GetPixel(32, 50), Color(0.5f, 0, 0.5f), 0.02f));

    canvas.Clear();
    canvas.FillCircle(32, 32, 30, Paint::Radial({32, 32}, 30, Color::White(), Color::Red()));
    EXPECT_TRUE(Near(canvas.GetPixel(32, 32), Color::White(), 0.05f));
    // The centre of this pixel is about 27.5 from the middle, 0.92 of the radius, so green has
    // dropped to about 0.08. Red is full in both colours.
    Color rim = canvas.GetPixel(32, 4);
    EXPECT_GT(rim.r, 0.95f);
    EXPECT_LT(rim.g, 0.1f);

    // A fade to clear keeps the colour and only loses alpha, so edges do not darken.
    Color half = Paint::Mix(Color::Red(), Color::Clear(), 0.5f);
    EXPECT_TRUE(Near(half, Color(1, 0, 0, 0.5f), 1e-5f));
}

TEST_F(PixelCanvasDrawing, GlowFadesSmoothlyToNothing) {
    canvas.FillGlow(32, 32, 4, 24, Color::White());
    EXPECT_EQ(canvas.GetPixel(32, 32).a, 1.0f);
    float previous = 1.0f;
    // Walks outwards from 4.5 to 24.5 units from the middle. Equal neighbours are allowed, as two
    // slightly different alphas can round to the same stored value.
    for (int x = 36; x < 57; ++x) {
        float a = canvas.GetPixel(x, 32).a;
        EXPECT_LE(a, previous) << x;
        previous = a;
    }
    EXPECT_GT(canvas.GetPixel(44, 32).a, 0.2f);
    EXPECT_EQ(canvas.GetPixel(57, 32).a, 0.0f);
    EXPECT_EQ(canvas.GetPixel(0, 0).a, 0.0f);
}

TEST_F(PixelCanvasDrawing, NoiseIsRepeatableAndLeavesAlphaAlone) {
    // Returns the pixels by value, so the results can be compared after each texture is gone.
    auto noisy = [](std::uint32_t seed) {
        Texture t("Noise", 32, 32);
        PixelCanvas c(t);
        c.Clear(Color(0.5f, 0.5f, 0.5f, 0.6f));
        c.AddNoise(0.4f, 4.0f, seed);
        return t.pixels();
    };
    auto a = noisy(7), b = noisy(7), other = noisy(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    bool varied = false;
    for (std::uint32_t p : a) {
        // The top byte is alpha: 0.6 * 255 = 153, unchanged by the noise. The low byte is a colour
        // channel, and one pixel differing there from the first is enough to show variation.
        EXPECT_EQ(p >> 24, 153u);
        varied |= (p & 0xFF) != (a[0] & 0xFF);
    }
    EXPECT_TRUE(varied);
}

TEST_F(PixelCanvasDrawing, BleedGivesClearPixelsTheirNeighboursColour) {
    canvas.FillRect(10, 10, 10, 10, Color(1, 0.5f, 0));
    canvas.BleedEdgeColors();
    // The rectangle starts at column 10, so this is the clear pixel just left of it. It takes the
    // orange but must stay invisible. Filtering that blends neighbouring pixels would otherwise
    // pull the clear pixel's black into the edge.
    Color bled = canvas.GetPixel(9, 15);
    EXPECT_EQ(bled.a, 0.0f);
    EXPECT_TRUE(Near(bled.WithAlpha(1), Color(1, 0.5f, 0)));
    EXPECT_EQ(canvas.GetPixel(0, 0), Color::Clear());
    // Drawn pixels keep their own colour; 0.5 is stored as 127.5 rounded up to 128.
    EXPECT_EQ(canvas.GetPixel(15, 15), Color(1, 128 / 255.0f, 0));
}

TEST_F(PixelCanvasDrawing, BleedReachesAllEightNeighboursAndLeavesFartherClearPixelsAlone) {
    // One drawn pixel in a corner, on an edge and inside; the clear pixels carry a colour of their
    // own, which only the drawn pixel's neighbours lose.
    const std::uint32_t clearGrey = Texture::Pack(77, 77, 77, 0);
    const std::uint32_t drawn = Texture::Pack(200, 40, 10, 128);
    struct Case {
        int x, y;
    };
    // At x = 63 the next pixel in memory is the first of the following row. It must stay grey, so
    // reading or writing past the row's end would be noticed.
    for (Case c : {Case{0, 0}, Case{63, 20}, Case{30, 63}, Case{31, 31}}) {
        SCOPED_TRACE(testing::Message() << "drawn pixel at " << c.x << ", " << c.y);
        std::fill(texture.mutablePixels().begin(), texture.mutablePixels().end(), clearGrey);
        texture.SetPixel(c.x, c.y, drawn);
        canvas.BleedEdgeColors();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The larger of the two axis distances: 1 for all eight neighbours, diagonals
                // included. Pixels at 2 must stay grey, so a pixel that has just been coloured
                // must not pass its colour on.
                const int reach = std::max(std::abs(x - c.x), std::abs(y - c.y));
                const std::uint32_t expected = reach == 0   ? drawn
                                               : reach == 1 ? Texture::Pack(200, 40, 10, 0)
                                                            : clearGrey;
                ASSERT_EQ(texture.GetPixel(x, y), expected) << "at " << x << ", " << y;
            }
    }
}

TEST_F(PixelCanvasDrawing, BlendEachMatchesBlendPixelOnEveryPixelAndMarksTheChange) {
    // Over a half-drawn picture, with coverages below 0, in between and above 1.
    Texture other{"Other", 64, 64};
    // Both canvases start from the same picture, so any later difference comes from the two ways
    // of blending.
    PixelCanvas byPixel{other};
    for (PixelCanvas* c : {&canvas, &byPixel})
        c->FillCircle(24, 24, 20, Color(0.2f, 0.6f, 1, 0.7f));
    auto shade = [](int x, int y) {
        const float coverage = static_cast<float>((x * 7 + y * 3) % 11) / 8.0f - 0.25f;
        return PixelCanvas::Blend{Color(1, 0.3f, 0.1f, 0.8f), coverage};
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const PixelCanvas::Blend blend = shade(x, y);
            byPixel.BlendPixel(x, y, blend.color, blend.coverage);
        }
    // Read after the circle is drawn, so only BlendEach can account for the rise.
    const std::uint64_t before = texture.version();
    canvas.BlendEach(shade);
    EXPECT_GT(texture.version(), before);
    EXPECT_EQ(texture.pixels(), other.pixels());
}

TEST_F(PixelCanvasDrawing, DrawingOutsideTheTextureIsCut) {
    // The centre of pixel (0, 0) is about 14.8 from the circle's, more than a pixel inside the
    // radius of 16, so it is fully covered although the circle's centre is off the texture.
    canvas.FillCircle(-10, -10, 16, Color::White());
    // Used unchecked as an index, column 100 of row 5 would land in row 6, column 36.
    canvas.BlendPixel(100, 5, Color::White());
    canvas.FillPolygon({{0, 0}, {1, 1}}, Color::White());  // not a polygon
    EXPECT_EQ(canvas.GetPixel(0, 0).a, 1.0f);
    EXPECT_EQ(canvas.GetPixel(10, 10).a, 0.0f);
}
