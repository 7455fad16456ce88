/*
 * Paints a fixed set of interface pictures with canvas calls and publishes each as a sprite under
 * its texture's name. Two helper functions hand one job per picture to a TaskGroup, and the
 * constructor waits for the group, so the pictures are ready once it returns. Each job creates its
 * own texture and canvas, and they all end by adding to the global SpriteLibrary. The class holds
 * no pictures itself: lookups go to that library. Silhouettes come later, made from a ball's
 * sprite on first request and then found in the library by name.
 */
#include "art/MetaArt.h"

#include <cmath>
#include <vector>

#include "art/UiArt.h"
#include "platform/Font.h"
#include "platform/Mathf.h"
#include "platform/PixelCanvas.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/TaskGroup.h"
#include "platform/Texture.h"

namespace hoopfall {

using namespace platform;

namespace {

const Color kWhite = Color::White();
// Bottom edge of the white pictures. It is painted first and a few pixels lower, so only a strip
// shows: in "DailyCell" the white face ends at y 88 and the grey at y 96.
const Color kLip(0.62f, 0.62f, 0.66f, 1.0f);

std::shared_ptr<Texture> NewTexture(const std::string& name, int w, int h) {
    return std::make_shared<Texture>(name, w, h);
}

// Last step of every picture: nothing may be drawn afterwards, because the edge colours are bled
// from the pixels as they stand now. `border` is the nine-slice margin in pixels, the same on all
// four sides; with 0 the sprite's borders are left alone.
void Add(const std::shared_ptr<Texture>& texture, float border = 0.0f) {
    PixelCanvas(*texture).BleedEdgeColors();
    // At 100 pixels per unit, a 256-pixel picture is 2.56 units wide.
    auto sprite = Sprite::FromTexture(texture, 100.0f);
    if (border > 0.0f)
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom =
            border;
    SpriteLibrary::Global().Add(texture->name(), sprite);
}

// Ten corners, 36 degrees apart, alternating between the outer and inner radius. Canvas y runs
// down, so -90 degrees is the top: with no turn, corner 0 is (cx, cy - outer) and corner 1 sits at
// -54 degrees on the inner radius. A positive turn leans the star to the right.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner,
                                float turnDegrees = 0.0f) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (-90.0f + turnDegrees + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

/// A gold star with a darker rim, a lighter face and a shine.
void GoldStar(PixelCanvas& c, float cx, float cy, float r, float turn) {
    const Color rim = Color::FromBytes(214, 132, 28);
    const Color face = Color::FromBytes(255, 206, 84);
    const Color light = Color::FromBytes(255, 236, 160);
    // The rim is larger than the face and 6% of r lower, so it shows thicker underneath. For r =
    // 66 and no turn, about 3 pixels show above the top tip and about 9 below the lower ones.
    c.FillPolygon(StarPoints(cx, cy + r * 0.06f, r, r * 0.48f, turn), rim);
    c.FillPolygon(StarPoints(cx, cy, r * 0.9f, r * 0.43f, turn),
                  Paint::Linear({cx, cy - r}, {cx, cy + r}, light, face));
    // The shine and the face's gradient ignore `turn`, so the light comes from above on leaning
    // stars too.
    c.FillCircle(cx - r * 0.22f, cy - r * 0.28f, r * 0.12f, kWhite.WithAlpha(0.7f));
}

/// Blends the white glyphs of `line` into `target`, centred on (cx, cy).
void CentredText(PixelCanvas& target, Texture& texture, int size, const std::string& line, float cx,
                 float cy, Color tint) {
    const Font* font = Font::Get(true, size);
    // Without a font the text is left out and the rest of the picture is still finished.
    if (!font) return;
    // A scratch texture as large as the target, so one (px, py) addresses the same spot in both.
    // `texture` is used only for its size.
    Texture glyphs("glyphs", texture.width(), texture.height());
    font->DrawLine(line, glyphs, static_cast<int>(cx) - font->MeasureWidth(line) / 2,
                   static_cast<int>(cy) - font->height() / 2);
    // The glyph's alpha, in the top byte, becomes the blend strength, while the colour comes from
    // `tint` alone. An alpha of 51 blends 0.2 of the tint.
    target.BlendEach([&](int px, int py) {
        return PixelCanvas::Blend{
            tint, static_cast<float>((glyphs.GetPixel(px, py) >> 24) & 0xFF) / 255.0f};
    });
}

// The jobs capture nothing, so they may outlive this call, but the caller has to wait on
// `pictures` before relying on the sprites.
void DrawShopPictures(TaskGroup& pictures) {
    pictures.Run([] {
        auto t = NewTexture("ShopCard", 96, 96);
        PixelCanvas c(*t);
        c.FillRoundedRect(0, 4, 96, 92, 28, Color::FromBytes(16, 20, 36));
        c.FillRoundedRect(0, 0, 96, 90, 28,
                          Paint::Linear({0, 0}, {0, 90}, Color::FromBytes(52, 62, 102),
                                        Color::FromBytes(36, 44, 76)));
        c.StrokeRoundedRect(0, 0, 96, 90, 28, 3, Color::FromBytes(84, 98, 150));
        // The border must be at least the corner radius, or stretching would distort the corners.
        // Here 34 covers the radius of 28 and leaves 96 - 2 * 34 = 28 pixels to stretch.
        Add(t, 34.0f);
    });
    pictures.Run([] {
        auto t = NewTexture("ShopCardSelected", 96, 96);
        PixelCanvas c(*t);
        c.FillRoundedRect(0, 4, 96, 92, 28, Color::FromBytes(12, 84, 66));
        c.FillRoundedRect(0, 0, 96, 90, 28,
                          Paint::Linear({0, 0}, {0, 90}, Color::FromBytes(58, 232, 190),
                                        Color::FromBytes(26, 170, 136)));
        c.StrokeRoundedRect(0, 0, 96, 90, 28, 4, kWhite.WithAlpha(0.85f));
        Add(t, 34.0f);
    });
    pictures.Run([] {
        // A glowing gold frame a little larger than the card it surrounds.
        auto t = NewTexture("ShopSelect", 128, 128);
        PixelCanvas c(*t);
        const Color gold = UiArt::kYellow;
        // Six rings step inwards from inset 0 to 10 while their alpha climbs from 0.08 to 0.33.
        // The radius shrinks by the same inset, from 44 to 34, which keeps the corners concentric.
        for (int i = 0; i < 6; ++i) {
            const float inset = static_cast<float>(i) * 2.0f;
            c.StrokeRoundedRect(inset, inset, 128 - 2 * inset, 128 - 2 * inset, 44 - inset, 2.0f,
                                gold.WithAlpha(0.08f + 0.05f * static_cast<float>(i)));
        }
        c.StrokeRoundedRect(12, 12, 104, 104, 34, 7, gold);
        Add(t, 48.0f);
    });
    pictures.Run([] {
        // The surprise ball: grey, with seams and a question mark.
        auto t = NewTexture("BallUnknown", 256, 256);
        PixelCanvas c(*t);
        c.FillCircle(128, 128, 120,
                     Paint::Radial({100, 96}, 170, Color::FromBytes(150, 158, 182),
                                   Color::FromBytes(70, 76, 98)));
        c.StrokeCircle(128, 128, 120, 5, Color::FromBytes(44, 48, 66));
        c.DrawArc(128, 8, 124, 200.0f, 140.0f, 5, Color::FromBytes(52, 56, 76, 160));
        c.DrawArc(128, 248, 124, 20.0f, 140.0f, 5, Color::FromBytes(52, 56, 76, 160));
        c.FillCircle(92, 84, 18, kWhite.WithAlpha(0.3f));
        CentredText(c, *t, 150, "?", 128, 132, kWhite);
        Add(t);
    });
    pictures.Run([] {
        auto t = NewTexture("IconBack", 96, 96);
        PixelCanvas c(*t);
        c.DrawLine(22, 48, 76, 48, 13, kWhite);
        c.DrawLine(22, 48, 46, 24, 13, kWhite);
        c.DrawLine(22, 48, 46, 72, 13, kWhite);
        Add(t);
    });
    pictures.Run([] {
        auto t = NewTexture("IconPlus", 96, 96);
        PixelCanvas c(*t);
        c.DrawLine(48, 18, 48, 78, 14, kWhite);
        c.DrawLine(18, 48, 78, 48, 14, kWhite);
        Add(t);
    });
    pictures.Run([] {
        auto t = NewTexture("IconMission", 96, 96);
        PixelCanvas c(*t);
        c.DrawLine(24, 10, 24, 88, 9, kWhite);
        c.FillPolygon({{28, 12}, {80, 24}, {62, 38}, {80, 52}, {28, 56}}, kWhite);
        Add(t);
    });
}

void DrawRewardPictures(TaskGroup& pictures) {
    pictures.Run([] {
        auto t = NewTexture("DailyCell", 96, 96);
        PixelCanvas c(*t);
        c.FillRoundedRect(0, 6, 96, 90, 26, kLip);
        c.FillRoundedRect(0, 0, 96, 88, 26, kWhite);
        c.FillRoundedRect(6, 6, 84, 30, 18, kWhite.WithAlpha(0.6f));
        Add(t, 32.0f);
    });
    pictures.Run([] {
        auto t = NewTexture("DailyCheck", 96, 96);
        PixelCanvas c(*t);
        c.FillCircle(48, 50, 44, Color::FromBytes(14, 110, 86));
        c.FillCircle(48, 46, 44, UiArt::kGreen);
        c.StrokeCircle(48, 46, 44, 4, kWhite);
        c.DrawLine(28, 48, 42, 62, 10, kWhite);
        c.DrawLine(42, 62, 70, 32, 10, kWhite);
        Add(t);
    });
    pictures.Run([] {
        // Three gold stars fanned over a soft glow.
        auto t = NewTexture("RewardStars", 232, 232);
        PixelCanvas c(*t);
        c.FillGlow(116, 120, 30, 112, UiArt::kYellow.WithAlpha(0.45f));
        // The side stars lean outwards and go first, so the larger middle star overlaps both.
        GoldStar(c, 66, 138, 50, -14.0f);
        GoldStar(c, 166, 138, 50, 14.0f);
        GoldStar(c, 116, 104, 66, 0.0f);
        Add(t);
    });
    pictures.Run([] {
        auto t = NewTexture("SpinSlot", 128, 128);
        PixelCanvas c(*t);
        c.FillRoundedRect(0, 8, 128, 120, 36, kLip);
        c.FillRoundedRect(0, 0, 128, 118, 36, kWhite);
        c.StrokeRoundedRect(8, 8, 112, 102, 28, 3, kWhite.WithAlpha(0.5f));
        Add(t, 44.0f);
    });
    pictures.Run([] {
        auto t = NewTexture("SpinSelect", 160, 160);
        PixelCanvas c(*t);
        // Eight rings brighten from alpha 0.1 at the edge to 0.66 at inset 14, where the solid
        // frame begins.
        for (int i = 0; i < 8; ++i) {
            const float inset = static_cast<float>(i) * 2.0f;
            c.StrokeRoundedRect(inset, inset, 160 - 2 * inset, 160 - 2 * inset, 56 - inset, 2.0f,
                                kWhite.WithAlpha(0.1f + 0.08f * static_cast<float>(i)));
        }
        c.StrokeRoundedRect(14, 14, 132, 132, 44, 14, kWhite);
        c.StrokeRoundedRect(20, 20, 120, 120, 38, 3, Color(1.0f, 1.0f, 0.85f, 1.0f));
        Add(t, 60.0f);
    });
    pictures.Run([] {
        // A banner with folded tails, drawn white so each screen tints it.
        auto t = NewTexture("Ribbon", 520, 132);
        PixelCanvas c(*t);
        const Color fold = Color(0.55f, 0.55f, 0.6f, 1.0f);
        // The order matters: tails, then fold shadows, then the panel. The tails run on to x 70
        // and x 450, under a panel spanning 50 to 470, so no gap opens between them. The points at
        // x 26 and x 494 cut the notches.
        c.FillPolygon({{0, 44}, {70, 44}, {70, 128}, {0, 128}, {26, 86}}, fold);
        c.FillPolygon({{520, 44}, {450, 44}, {450, 128}, {520, 128}, {494, 86}}, fold);
        // The darker triangles fill the space just below the panel, whose grey edge ends at y 112,
        // so the tails seem to fold behind it.
        c.FillPolygon({{50, 112}, {70, 128}, {70, 112}}, Color(0.4f, 0.4f, 0.45f, 1.0f));
        c.FillPolygon({{470, 112}, {450, 128}, {450, 112}}, Color(0.4f, 0.4f, 0.45f, 1.0f));
        c.FillRoundedRect(50, 10, 420, 102, 20, kLip);
        c.FillRoundedRect(50, 0, 420, 102, 20, kWhite);
        c.FillRoundedRect(62, 8, 396, 22, 11, kWhite.WithAlpha(0.5f));
        Add(t);
    });
    pictures.Run([] {
        auto t = NewTexture("Sparkle", 64, 64);
        PixelCanvas c(*t);
        c.FillGlow(32, 32, 4, 22, kWhite.WithAlpha(0.6f));
        c.FillPolygon(
            {{32, 0}, {38, 26}, {64, 32}, {38, 38}, {32, 64}, {26, 38}, {0, 32}, {26, 26}}, kWhite);
        Add(t);
    });
    pictures.Run([] {
        auto t = NewTexture("SunRays", 256, 256);
        PixelCanvas c(*t);
        for (int i = 0; i < 12; ++i) {
            // Each ray is 12 degrees wide and they start 30 degrees apart, leaving gaps of 18: ray
            // 0 covers -6 to 6 and ray 1 covers 24 to 36.
            const float a0 = (static_cast<float>(i) * 30.0f - 6.0f) * Mathf::Deg2Rad;
            const float a1 = (static_cast<float>(i) * 30.0f + 6.0f) * Mathf::Deg2Rad;
            c.FillPolygon(
                {{128, 128},
                 {128 + 128 * std::cos(a0), 128 + 128 * std::sin(a0)},
                 {128 + 128 * std::cos(a1), 128 + 128 * std::sin(a1)}},
                Paint::Radial({128, 128}, 128, kWhite.WithAlpha(0.55f), kWhite.WithAlpha(0.0f)));
        }
        c.FillGlow(128, 128, 10, 90, kWhite.WithAlpha(0.4f));
        Add(t);
    });
}

}  // namespace

MetaArt::MetaArt() {
    // Every picture is drawn on its own, so they are all drawn side by side.
    TaskGroup pictures;
    DrawRewardPictures(pictures);
    DrawShopPictures(pictures);
    // Without this wait, a Get right after construction could miss a picture still being drawn.
    pictures.Wait();
}

// Searches the whole shared library, so it also finds silhouettes and sprites added by other code.
std::shared_ptr<Sprite> MetaArt::Get(const std::string& name) const {
    return SpriteLibrary::Global().Get(name);
}

std::shared_ptr<Sprite> MetaArt::Silhouette(const Sprite& ball) {
    const std::string name = ball.name + "Silhouette";
    // The name alone is the key: balls sharing a name share one silhouette, and later changes to a
    // ball's pixels do not reach a silhouette already made.
    if (auto made = SpriteLibrary::Global().Get(name)) return made;
    if (!ball.texture || ball.width <= 0 || ball.height <= 0) return nullptr;
    // Each pixel's brightness picks a blue between these, so seams and marks still show.
    const Color dark = Color::FromBytes(14, 18, 38), light = Color::FromBytes(92, 108, 160);
    auto t = NewTexture(name, ball.width, ball.height);
    // Written in bulk and marked changed once: a change mark per pixel costs more than the pixel.
    std::vector<std::uint32_t>& pixels = t->mutablePixels();
    for (int y = 0; y < ball.height; ++y)
        for (int x = 0; x < ball.width; ++x) {
            // The ball may be a region of a larger texture, so reading is offset by its x and y,
            // while the new texture holds just that region and starts at 0.
            const std::uint32_t p = ball.texture->GetPixel(ball.x + x, ball.y + y);
            // Red is the lowest byte and alpha the highest. Pure red has a brightness of 0.299,
            // which lands on the blue (37, 44, 74).
            const float luma = (0.299f * static_cast<float>(p & 0xFF) +
                                0.587f * static_cast<float>((p >> 8) & 0xFF) +
                                0.114f * static_cast<float>((p >> 16) & 0xFF)) /
                               255.0f;
            const Color c = Color::Lerp(dark, light, luma);
            // Alpha is copied unchanged, which keeps the ball's outline and soft edge. The row
            // stride is `ball.width` because the new texture was created that wide.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(ball.width) +
                   static_cast<size_t>(x)] = (p & 0xFF000000u) |
                                             static_cast<std::uint32_t>(c.b * 255.0f) << 16 |
                                             static_cast<std::uint32_t>(c.g * 255.0f) << 8 |
                                             static_cast<std::uint32_t>(c.r * 255.0f);
        }
    t->MarkChanged();
    Add(t);
    // Add returns nothing, so the finished sprite is fetched back by name. Its density is Add's
    // 100 pixels per unit, whatever the ball's own was.
    return SpriteLibrary::Global().Get(name);
}

}  // namespace hoopfall
