/*
 * Paints the ball, backdrop and background block pictures in code and registers them as sprites in
 * the global SpriteLibrary. The constructor adds the library's built-ins, then runs the backdrop
 * and the twelve blocks as tasks while StageArt draws on the calling thread, and returns once the
 * tasks are done. Ball turns a JSON skin into a sprite on request: ParseColor reads its colours,
 * DrawPattern paints the decoration on a separate canvas, and Ball blends that onto the shaded
 * body. Drawing code is passed to ArtCache::Picture as a callback, together with the texture it
 * fills.
 */
#include "art/GameArt.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "art/StageArt.h"
#include "platform/ArtCache.h"
#include "platform/Color.h"
#include "platform/Mathf.h"
#include "platform/PixelCanvas.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/TaskGroup.h"
#include "platform/Texture.h"

namespace hoopfall {

using namespace platform;

namespace {

// Side of the square ball texture in pixels. Ball and DrawPattern both derive their centre (64)
// and radius (61) from it.
constexpr int kBallPixels = 128;

// Scales the colour toward black and keeps alpha: f = 1 changes nothing, f = 0 gives black.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// Moves each channel the fraction f of its way to white, so f works the opposite way to Darker's:
// 0 changes nothing, 1 gives white. A channel of 0.2 with f = 0.25 becomes 0.2 + 0.8 * 0.25 = 0.4.
Color Lighter(Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

/// A five-pointed star's outline around (cx, cy).
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner,
                                float turnDegrees = -90.0f) {
    std::vector<Vector2> points;
    // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner. As y
    // grows downward in the picture, the default turn of -90 degrees puts the first tip straight
    // up.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (turnDegrees + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// Paints the accent shapes alone, on a canvas of their own. Shapes may run past the ball's edge
// because Ball masks them afterwards. A name that matches no branch, such as the default "solid",
// draws nothing and leaves a plain ball.
void DrawPattern(PixelCanvas& c, const std::string& pattern, Color base, Color accent) {
    // Centre and radius must stay equal to those in Ball, or the pattern would sit off the body.
    const float m = kBallPixels * 0.5f;
    const float r = m - 3.0f;
    const float line = r * 0.07f;
    if (pattern == "seams") {
        c.DrawLine(m - r, m, m + r, m, line, accent);
        c.DrawLine(m, m - r, m, m + r, line, accent);
        // The side seams are arcs of circles centred outside the ball: 1.25 r out with radius 0.85
        // r, they come within 0.4 r of the centre.
        c.StrokeCircle(m - r * 1.25f, m, r * 0.85f, line, accent);
        c.StrokeCircle(m + r * 1.25f, m, r * 0.85f, line, accent);
    } else if (pattern == "dots") {
        // Disc 0 sits in the centre; discs 1 to 6 stand 0.55 r out, at 51.4 to 308.4 degrees.
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) * 51.4f * Mathf::Deg2Rad;
            const float d = i == 0 ? 0.0f : r * 0.55f;
            c.FillCircle(m + d * std::cos(a), m + d * std::sin(a), r * 0.16f, accent);
        }
    } else if (pattern == "stripes") {
        // Five bands 0.4 r apart and 0.2 r high. Subtracting 0.1 r centres each on its line, so
        // the middle one spans y = 57.9 to 70.1.
        for (int i = -2; i <= 2; ++i)
            c.FillRect(0, m + i * r * 0.4f - r * 0.1f, kBallPixels, r * 0.2f, accent);
    } else if (pattern == "half") {
        c.FillRect(0, m, kBallPixels, m, accent);
    } else if (pattern == "ring") {
        c.FillRing(m, m, r * 0.45f, r * 0.62f, accent);
    } else if (pattern == "checker") {
        // Cells are 30.5 pixels wide and start a quarter cell before the edge, at -7.6; the fifth
        // ends at 144.9, past 128, so the board covers the whole canvas.
        const float s = r * 0.5f;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if ((x + y) % 2 == 0)
                    c.FillRect(x * s - s * 0.25f, y * s - s * 0.25f, s, s, accent);
    } else if (pattern == "swirl") {
        // Each arm is a chain of 24 discs that moves outward while turning through nearly 300
        // degrees. The discs grow from 0.05 r to about 0.13 r, which thickens the arm toward the
        // rim.
        for (int arm = 0; arm < 3; ++arm)
            for (int i = 0; i < 24; ++i) {
                const float t = static_cast<float>(i) / 24.0f;
                const float a = (static_cast<float>(arm) * 120.0f + t * 300.0f) * Mathf::Deg2Rad;
                c.FillCircle(m + t * r * std::cos(a), m + t * r * std::sin(a),
                             r * (0.05f + 0.08f * t), accent);
            }
    } else if (pattern == "star" || pattern == "clover") {
        if (pattern == "star") {
            c.FillPolygon(StarPoints(m, m, r * 0.7f, r * 0.3f), accent);
        } else {
            // Each leaf's radius equals its distance from the centre, so the four leaves meet
            // there.
            for (int i = 0; i < 4; ++i) {
                const float a = (45.0f + 90.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
                c.FillCircle(m + r * 0.3f * std::cos(a), m + r * 0.3f * std::sin(a), r * 0.3f,
                             accent);
            }
        }
    } else if (pattern == "flame") {
        // The outline climbs the right side from bottom (t = 0) to top (t = 1), then returns down
        // the left with the same widths. Reversing the second loop keeps the polygon from crossing
        // itself. The sine closes both ends, and the factor 1 - 0.3 t puts the widest part below
        // the middle.
        std::vector<Vector2> flame;
        for (int i = 0; i <= 16; ++i) {
            const float t = static_cast<float>(i) / 16.0f;
            const float y = m + r * 0.7f - t * r * 1.4f;
            const float w = r * 0.55f * std::sin(t * Mathf::PI) * (1.0f - 0.3f * t);
            flame.push_back({m + w, y});
        }
        for (int i = 16; i >= 0; --i) {
            const float t = static_cast<float>(i) / 16.0f;
            const float y = m + r * 0.7f - t * r * 1.4f;
            const float w = r * 0.55f * std::sin(t * Mathf::PI) * (1.0f - 0.3f * t);
            flame.push_back({m - w, y});
        }
        c.FillPolygon(flame, accent);
    } else if (pattern == "gem") {
        const std::vector<Vector2> gem = {
            {m, m - r * 0.7f}, {m + r * 0.6f, m}, {m, m + r * 0.7f}, {m - r * 0.6f, m}};
        c.FillPolygon(gem, accent);
        // A lighter upper right quarter gives the gem a lit facet.
        c.FillPolygon(std::vector<Vector2>{{m, m - r * 0.7f}, {m + r * 0.6f, m}, {m, m}},
                      Lighter(accent, 0.4f));
    } else if (pattern == "crown") {
        const std::vector<Vector2> crown = {{m - r * 0.6f, m + r * 0.35f},
                                            {m - r * 0.6f, m - r * 0.35f},
                                            {m - r * 0.3f, m},
                                            {m, m - r * 0.5f},
                                            {m + r * 0.3f, m},
                                            {m + r * 0.6f, m - r * 0.35f},
                                            {m + r * 0.6f, m + r * 0.35f}};
        c.FillPolygon(crown, accent);
    } else if (pattern == "planet") {
        c.FillCircle(m, m, r * 0.45f, accent);
        c.StrokeCircle(m, m, r * 0.75f, line * 0.8f, Lighter(accent, 0.3f));
        // Stepping the angle by 97 degrees scatters the dots without a random source, so the
        // picture is the same each time it is drawn. Their distances cycle from 0.55 r to 0.71 r,
        // between the body's edge at 0.45 r and the ring at 0.75 r.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i * 97 % 360) * Mathf::Deg2Rad;
            const float d = r * (0.55f + 0.04f * static_cast<float>(i % 5));
            c.FillCircle(m + d * std::cos(a), m + d * std::sin(a), 1.6f, Color::White());
        }
    } else if (pattern == "eye") {
        c.FillCircle(m, m, r * 0.5f, accent);
        c.FillCircle(m, m, r * 0.25f, Color::Black());
        c.FillCircle(m - r * 0.1f, m - r * 0.1f, r * 0.08f, Color::White());
    } else if (pattern == "eight") {
        c.FillCircle(m, m, r * 0.42f, accent);
        c.StrokeCircle(m, m - r * 0.12f, r * 0.11f, line, Color::Black());
        c.StrokeCircle(m, m + r * 0.14f, r * 0.14f, line, Color::Black());
    } else if (pattern == "play") {
        c.FillPolygon(
            std::vector<Vector2>{
                {m - r * 0.25f, m - r * 0.35f}, {m + r * 0.4f, m}, {m - r * 0.25f, m + r * 0.35f}},
            accent);
    }
    (void)base;
}

/// Background block `i`: light shapes the theme tints, four for each of the three looks of the
/// shaft: soft and round, then pointed, then sharp and hard.
void DrawBgBlock(SpriteLibrary& library, int i) {
    // White at low alpha: the tint supplies the hue, and outlined shapes get slightly more alpha
    // than filled ones.
    const Color tone(1, 1, 1, 0.24f);
    const Color line(1, 1, 1, 0.3f);
    const std::string name = "BgBlock" + std::to_string(i);
    auto texture = std::make_shared<Texture>(name, 96, 96);
    ArtCache::Picture(*texture, {}, [&] {
        PixelCanvas c(*texture);
        switch (i) {
            case 0:
                c.FillRoundedRect(12, 30, 72, 36, 18, tone);
                break;
            case 1:
                c.FillCircle(48, 48, 34, tone);
                break;
            case 2:
                c.FillRoundedRect(20, 20, 56, 56, 16, tone);
                break;
            case 3:
                c.FillRing(48, 48, 20, 36, tone);
                break;
            case 4:
                c.FillPolygon(std::vector<Vector2>{{48, 10}, {86, 80}, {10, 80}}, tone);
                break;
            case 5:
                c.FillPolygon(std::vector<Vector2>{{10, 16}, {86, 16}, {48, 86}}, tone);
                break;
            case 6:
                c.FillPolygon(
                    std::vector<Vector2>{{8, 30}, {48, 60}, {88, 30}, {88, 52}, {48, 82}, {8, 52}},
                    tone);
                break;
            case 7:
                c.StrokePolygon(std::vector<Vector2>{{48, 12}, {84, 78}, {12, 78}}, 8.0f, line);
                break;
            case 8:
                c.FillRect(40, 8, 16, 80, tone);
                c.FillRect(8, 40, 80, 16, tone);
                break;
            case 9:
                c.FillPolygon(std::vector<Vector2>{{48, 6}, {88, 48}, {48, 90}, {8, 48}}, tone);
                break;
            case 10: {
                std::vector<Vector2> hex;
                // Starting at 30 degrees puts corners at 90 and 270, so the hexagon stands on a
                // point.
                for (int k = 0; k < 6; ++k) {
                    const float a = (30.0f + 60.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
                    hex.push_back({48 + 38 * std::cos(a), 48 + 38 * std::sin(a)});
                }
                c.StrokePolygon(hex, 8.0f, line);
                break;
            }
            // Block 11, and whatever other index has no case: sixteen points alternate between
            // radius 42 and 18, making eight spikes.
            default: {
                std::vector<Vector2> spikes;
                for (int k = 0; k < 16; ++k) {
                    const float r = k % 2 == 0 ? 42.0f : 18.0f;
                    const float a = 22.5f * static_cast<float>(k) * Mathf::Deg2Rad;
                    spikes.push_back({48 + r * std::cos(a), 48 + r * std::sin(a)});
                }
                c.FillPolygon(spikes, tone);
                break;
            }
        }
    });
    // 96 pixels at 32 per unit make the block 3 world units wide.
    library.Add(name, Sprite::FromTexture(texture, 32.0f));
}

}  // namespace

// Accepts exactly '#' and six hex digits in either case. Each digit shifts the value four bits
// left, so "#F28C28" gives 0xF28C28, and six digits fill just 24 bits.
Color GameArt::ParseColor(const std::string& text, Color fallback) {
    if (text.size() != 7 || text[0] != '#') return fallback;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char ch = text[i];
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return fallback;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return Color::FromHex(value);
}

// SpriteLibrary::Add is called from several tasks at once here, so it has to cope with concurrent
// calls.
GameArt::GameArt() {
    SpriteLibrary& library = SpriteLibrary::Global();
    library.AddBuiltIns();
    // The backdrop and the background blocks are drawn side by side with the stage's pictures.
    TaskGroup pictures;
    // The play backdrop: a vertical gradient in greys, stretched over the view; the shaft's
    // theme tints it.
    pictures.Run([&library] {
        auto texture = std::make_shared<Texture>("Backdrop", 8, 256);
        ArtCache::Picture(*texture, {}, [&] {
            PixelCanvas(*texture).FillRect(
                0, 0, 8, 256,
                Paint::Linear({0, 0}, {0, 256}, Color::White(), Color(0.41f, 0.39f, 0.42f, 1.0f)));
        });
        auto sprite = Sprite::FromTexture(texture, 100.0f);
        // Borders of 3 leave 2 of the 8 columns and 250 of the 256 rows between them. They are set
        // before Add, so the library receives a finished sprite.
        sprite->borderLeft = sprite->borderRight = 3;
        sprite->borderTop = sprite->borderBottom = 3;
        library.Add("Backdrop", sprite);
    });
    // The index is captured by value because the loop variable changes while tasks may still be
    // waiting to run.
    for (int i = 0; i < 12; ++i) pictures.Run([&library, i] { DrawBgBlock(library, i); });
    StageArt::Draw(library);
    // Without this wait, callers could ask for a picture that has not been added yet.
    pictures.Wait();
}

std::shared_ptr<Sprite> GameArt::Get(const std::string& name) const {
    return SpriteLibrary::Global().Get(name);
}

// The skin must be a JSON object, as value() throws for other types, null included, and also when
// a key holds something other than a string. A missing or malformed base becomes (242, 140, 40); a
// missing or malformed accent becomes the base at half brightness.
std::shared_ptr<Sprite> GameArt::Ball(const std::string& name, const nlohmann::json& skin) const {
    const Color base =
        ParseColor(skin.value("base", std::string()), Color::FromBytes(242, 140, 40));
    const Color accent = ParseColor(skin.value("accent", std::string()), Darker(base, 0.5f));
    const std::string pattern = skin.value("pattern", std::string("solid"));

    auto texture = std::make_shared<Texture>(name, kBallPixels, kBallPixels);
    // The skin is all a ball's picture depends on besides its name.
    ArtCache::Picture(*texture, skin.dump(), [&] {
        PixelCanvas canvas(*texture);
        const float m = kBallPixels * 0.5f;
        const float r = m - 3.0f;
        // The body with light from the top left, the pattern, then a rim and a highlight.
        canvas.FillCircle(m, m, r,
                          Paint::Radial({m - r * 0.35f, m - r * 0.4f}, r * 1.5f,
                                        Lighter(base, 0.25f), Darker(base, 0.7f)));
        // The pattern gets its own texture so it can be cut to the ball's shape. The blend below
        // relies on unpainted pixels having alpha 0.
        auto patternTexture =
            std::make_shared<Texture>(name + ".pattern", kBallPixels, kBallPixels);
        PixelCanvas patternCanvas(*patternTexture);
        DrawPattern(patternCanvas, pattern, base, accent);
        // Keep the pattern inside the ball: blend it only where the body is.
        canvas.BlendEach([&](int x, int y) -> PixelCanvas::Blend {
            // Pixels are packed with red in the lowest byte and alpha in the highest.
            const std::uint32_t p = patternTexture->GetPixel(x, y);
            const float alpha = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
            if (alpha <= 0.0f) return {};
            const float dx = static_cast<float>(x) + 0.5f - m,
                        dy = static_cast<float>(y) + 0.5f - m;
            // Distance is measured from the pixel's centre. Coverage is full up to 59 pixels out
            // and fades to nothing at 60, so a pixel at 59.4 gets 0.6, which gives a smooth edge.
            const float inside = Mathf::Clamp01(r - 1.0f - std::sqrt(dx * dx + dy * dy));
            if (inside <= 0.0f) return {};
            const Color pc =
                Color::FromBytes(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                 static_cast<int>((p >> 16) & 0xFF));
            return {pc, alpha * inside};
        });
        // Drawn after the pattern so that the rim covers its faded edge.
        canvas.StrokeCircle(m, m, r - 1.0f, 2.5f, Darker(base, 0.45f));
        canvas.FillCircle(m - r * 0.38f, m - r * 0.42f, r * 0.16f, Color(1, 1, 1, 0.55f));
    });
    // 128 pixels over 5 world units is 25.6 pixels per unit, so changing the texture size alone
    // keeps the ball's world size.
    auto sprite = Sprite::FromTexture(texture, kBallPixels / kBallWorldSize);
    sprite->name = name;
    SpriteLibrary::Global().Add(name, sprite);
    return sprite;
}

}  // namespace hoopfall
