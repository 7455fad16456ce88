/*
 * Draws the screens' pictures into textures and registers each one as a sprite in the global
 * sprite library. The constructor queues one task per picture on a TaskGroup and waits for them
 * all. Within a task the path is the same for nearly every picture: make a named texture, paint
 * shapes through a PixelCanvas, then let Add set the slicing borders and register the sprite under
 * the texture's name. The tasks run in no fixed order and meet only in the library, so no picture
 * may build on another. Get is a plain lookup once the constructor is over.
 */
#include "art/UiArt.h"

#include <cmath>
#include <vector>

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

// The icon shapes below use literal coordinates for a 96 by 96 canvas with its middle at (48, 48),
// so changing this size alone moves the edges but does not scale the drawings. Y grows downwards.
constexpr int kIcon = 96;
const Color kWhite = Color::White();
/// The darker lip under buttons, so a tint keeps a shaded edge.
const Color kLip(0.62f, 0.62f, 0.66f, 1.0f);

// The name given here is also the library key, because Add registers the sprite under the
// texture's name.
std::shared_ptr<Texture> NewTexture(const std::string& name, int w, int h) {
    return std::make_shared<Texture>(name, w, h);
}

// Finishes a drawn texture, so it must come after the last paint call. Borders are in texture
// pixels. A negative `borderBottom` means "same as `border`", and with `border` at 0 no border is
// set, whatever `borderBottom` says.
void Add(const std::shared_ptr<Texture>& texture, float border = 0.0f, float borderBottom = -1.0f) {
    PixelCanvas(*texture).BleedEdgeColors();
    auto sprite = Sprite::FromTexture(texture, 100.0f);
    if (border > 0.0f) {
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = border;
        sprite->borderBottom = borderBottom >= 0.0f ? borderBottom : border;
    }
    SpriteLibrary::Global().Add(texture->name(), sprite);
}

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at -90
// degrees, which points up because y grows downwards: for centre (48, 52) and outer radius 44 it
// is (48, 8).
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

/// A speaker cone, the left half of the sound icons.
void Speaker(PixelCanvas& c) {
    // The box reaches x = 32 and the cone starts at x = 28, so the two overlap and leave no seam.
    c.FillRoundedRect(14, 36, 18, 24, 3, kWhite);
    c.FillPolygon({{28, 38}, {50, 18}, {50, 78}, {28, 58}}, kWhite);
}

/// A phone outline, the middle of the vibration icons.
void Phone(PixelCanvas& c) {
    c.StrokeRoundedRect(30, 12, 36, 72, 8, 7, kWhite);
}

void DrawIcons(TaskGroup& pictures) {
    auto icon = [&pictures](const std::string& name, auto draw) {
        // `name` and `draw` are copied into the task, since it may still be waiting when this
        // lambda, and DrawIcons itself, have returned.
        pictures.Run([name, draw] {
            auto texture = NewTexture("Icon" + name, kIcon, kIcon);
            PixelCanvas c(*texture);
            draw(c);
            Add(texture);
        });
    };
    // The corners average x = 47.3, so the triangle's weight sits near the middle although its box
    // runs from 30 to 82.
    icon("Play", [](PixelCanvas& c) { c.FillPolygon({{30, 16}, {82, 48}, {30, 80}}, kWhite); });
    icon("Pause", [](PixelCanvas& c) {
        c.FillRoundedRect(24, 18, 17, 60, 5, kWhite);
        c.FillRoundedRect(55, 18, 17, 60, 5, kWhite);
    });
    icon("Home", [](PixelCanvas& c) {
        // The roof is a chevron: along its outer edge, then back along the inner one. The house
        // below starts at y = 30, six under the inner peak at 24, which keeps a gap between them.
        // Its outline steps in from x = 40 to 56 to leave the door open.
        c.FillPolygon({{48, 12}, {88, 48}, {76, 48}, {48, 24}, {20, 48}, {8, 48}}, kWhite);
        c.FillPolygon({{48, 30},
                       {74, 52},
                       {74, 84},
                       {56, 84},
                       {56, 62},
                       {40, 62},
                       {40, 84},
                       {22, 84},
                       {22, 52}},
                      kWhite);
    });
    icon("Replay", [](PixelCanvas& c) {
        // The arrowhead's middle, about (37, 21), lies about 31 from the arc's centre, close to
        // the radius of 28, so it sits on the line. Move the two together.
        c.DrawArc(48, 50, 28, 100.0f, 290.0f, 11, kWhite);
        c.FillPolygon({{30, 6}, {52, 22}, {28, 36}}, kWhite);
    });
    icon("Shop", [](PixelCanvas& c) {
        // The handle's ends are at y = 36, just under the bag's top edge at 34, so the body covers
        // them.
        c.DrawArc(48, 36, 16, 0.0f, 180.0f, 7, kWhite);
        c.FillRoundedRect(16, 34, 64, 50, 8, kWhite);
    });
    icon("Gear", [](PixelCanvas& c) {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
            const float ca = std::cos(a), sa = std::sin(a);
            // Turns tooth coordinates, measured outwards and sideways from the hub, into canvas
            // points around (48, 48). A tooth starts at 24, inside the ring's outer radius of 32,
            // so it joins the ring without a gap, and ends at 42.
            auto at = [&](float along, float across) {
                return Vector2{48 + ca * along - sa * across, 48 + sa * along + ca * across};
            };
            c.FillPolygon({at(24, -8), at(42, -6), at(42, 6), at(24, 8)}, kWhite);
        }
        c.FillRing(48, 48, 12, 32, kWhite);
    });
    icon("SoundOn", [](PixelCanvas& c) {
        Speaker(c);
        // Both waves share the centre (50, 48), the middle of the cone's wide edge, so they stay
        // parallel.
        c.DrawArc(50, 48, 16, -50.0f, 100.0f, 7, kWhite);
        c.DrawArc(50, 48, 30, -50.0f, 100.0f, 7, kWhite);
    });
    icon("SoundOff", [](PixelCanvas& c) {
        Speaker(c);
        c.DrawLine(60, 36, 84, 60, 8, kWhite);
        c.DrawLine(84, 36, 60, 60, 8, kWhite);
    });
    icon("VibrationOn", [](PixelCanvas& c) {
        Phone(c);
        // The bars mirror each other around x = 48 (16 and 80, then 6 and 90), and the outer pair
        // is shorter.
        for (float x : {16.0f, 80.0f}) {
            c.DrawLine(x, 30, x, 66, 6, kWhite);
        }
        c.DrawLine(6, 38, 6, 58, 5, kWhite);
        c.DrawLine(90, 38, 90, 58, 5, kWhite);
    });
    icon("VibrationOff", [](PixelCanvas& c) {
        Phone(c);
        c.DrawLine(14, 84, 82, 12, 8, kWhite);
    });
    icon("Video", [](PixelCanvas& c) {
        c.FillRoundedRect(8, 24, 58, 48, 10, kWhite);
        c.FillPolygon({{62, 48}, {88, 28}, {88, 68}}, kWhite);
    });
    icon("Star", [](PixelCanvas& c) { c.FillPolygon(StarPoints(48, 52, 44, 19), kWhite); });
    // An eye: watch a recorded run.
    icon("Watch", [](PixelCanvas& c) {
        std::vector<Vector2> lens;
        // The upper lid runs left to right with both corners included. The lower lid comes back
        // from 15 to 1 and leaves the corners out, so no point is doubled in the closed outline.
        // At i = 8 the lids are at (48, 21) and (48, 75).
        for (int i = 0; i <= 16; ++i) {
            const float t = Mathf::PI * static_cast<float>(i) / 16.0f;
            lens.push_back({10 + 76 * t / Mathf::PI, 48 - 27 * std::sin(t)});
        }
        for (int i = 15; i >= 1; --i) {
            const float t = Mathf::PI * static_cast<float>(i) / 16.0f;
            lens.push_back({10 + 76 * t / Mathf::PI, 48 + 27 * std::sin(t)});
        }
        c.StrokePolygon(lens, 7, kWhite);
        c.FillCircle(48, 48, 14, kWhite);
    });
    icon("Close", [](PixelCanvas& c) {
        c.DrawLine(24, 24, 72, 72, 13, kWhite);
        c.DrawLine(72, 24, 24, 72, 13, kWhite);
    });
    icon("Up", [](PixelCanvas& c) {
        c.DrawLine(20, 62, 48, 32, 13, kWhite);
        c.DrawLine(48, 32, 76, 62, 13, kWhite);
    });
    icon("Down", [](PixelCanvas& c) {
        c.DrawLine(20, 34, 48, 64, 13, kWhite);
        c.DrawLine(48, 64, 76, 34, 13, kWhite);
    });
    icon("Tap", [](PixelCanvas& c) {
        c.StrokeCircle(48, 48, 44, 5, kWhite.WithAlpha(0.5f));
        c.StrokeCircle(48, 48, 30, 6, kWhite.WithAlpha(0.8f));
        c.FillCircle(48, 48, 16, kWhite);
    });
}

void DrawShapes(TaskGroup& pictures) {
    pictures.Run([] {
        auto texture = NewTexture("UiButton", 96, 96);
        PixelCanvas c(*texture);
        // The lip goes first and the face covers it down to y = 86, leaving ten pixels of lip
        // showing. The bottom border of 48 holds the corner radius of 36 plus that strip, so
        // neither is stretched when the button is resized.
        c.FillRoundedRect(0, 8, 96, 88, 36, kLip);
        c.FillRoundedRect(0, 0, 96, 86, 36, kWhite);
        Add(texture, 42.0f, 48.0f);
    });
    pictures.Run([] {
        auto texture = NewTexture("UiPanel", 128, 128);
        PixelCanvas c(*texture);
        c.FillRoundedRect(0, 0, 128, 128, 44, kWhite);
        // The border of 48 is wider than the corner radius of 44, so the round corners stay out of
        // the stretched part.
        Add(texture, 48.0f);
    });
    pictures.Run([] {
        // Eight pixels taller than wide: the lip is the same disc moved down by 8 and shows as a
        // crescent below the face.
        auto texture = NewTexture("UiCircle", 160, 168);
        PixelCanvas c(*texture);
        c.FillCircle(80, 88, 80, kLip);
        c.FillCircle(80, 80, 80, kWhite);
        Add(texture);
    });
    pictures.Run([] {
        auto texture = NewTexture("UiRing", 320, 320);
        PixelCanvas c(*texture);
        c.FillRing(160, 160, 130, 158, kWhite);
        Add(texture);
    });
    for (bool on : {true, false}) {
        // `on` is copied because the task can outlive this turn of the loop.
        pictures.Run([on] {
            // A switch: a pill track with the knob on the right (on) or the left (off).
            auto texture = NewTexture(on ? "UiSwitchOn" : "UiSwitchOff", 168, 96);
            PixelCanvas c(*texture);
            const Color track = on ? UiArt::kGreen : Color::FromBytes(92, 98, 118);
            // The scaling takes the alpha down to 0.7 as well, and the added 0.3 brings it back to
            // 1, so the shaded edge stays opaque.
            c.FillRoundedRect(0, 8, 168, 84, 42, track * 0.7f + Color(0, 0, 0, 0.3f));
            c.FillRoundedRect(0, 4, 168, 84, 42, track);
            // The knob positions mirror each other: 46 from the left, and 168 - 46 = 122. Its y of
            // 46 is the middle of the track, 4 + 42.
            c.FillCircle(on ? 122.0f : 46.0f, 46, 34, kWhite);
            Add(texture);
        });
    }
    pictures.Run([] {
        auto texture = NewTexture("UiBorder", 24, 64);
        PixelCanvas c(*texture);
        c.FillRect(0, 0, 24, 64,
                   Paint::Linear({0, 0}, {24, 0}, UiArt::kGreen.WithAlpha(0.0f),
                                 UiArt::kGreen.WithAlpha(0.8f)));
        c.FillRect(18, 0, 6, 64, UiArt::kGreen);
        // Registered without Add, which would set side borders too; here only the top and bottom
        // get one.
        auto sprite = Sprite::FromTexture(texture, 100.0f);
        sprite->borderTop = sprite->borderBottom = 4;
        SpriteLibrary::Global().Add("UiBorder", sprite);
    });
    pictures.Run([] {
        // The home backdrop: a night-blue gradient with a soft light near the top.
        auto texture = NewTexture("HomeBackdrop", 90, 160);
        PixelCanvas c(*texture);
        c.FillRect(0, 0, 90, 160,
                   Paint::Linear({0, 0}, {0, 160}, Color::FromBytes(36, 58, 104),
                                 Color::FromBytes(14, 16, 30)));
        c.FillGlow(45, 40, 4, 70, UiArt::kGreen.WithAlpha(0.16f));
        auto sprite = Sprite::FromTexture(texture, 100.0f);
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 2;
        SpriteLibrary::Global().Add("HomeBackdrop", sprite);
    });
}

/// Blends the white glyphs of `line` into `target` at (x, y), tinted.
void BlendText(PixelCanvas& target, const Font& font, const std::string& line, int x, int y,
               Color tint) {
    // A scratch texture of the target's size lets both share pixel coordinates. Only the glyphs'
    // alpha, the top byte, is used, as the strength of the tint: 128 gives about 0.5.
    Texture glyphs("glyphs", target.width(), target.height());
    font.DrawLine(line, glyphs, x, y);
    target.BlendEach([&](int px, int py) {
        return PixelCanvas::Blend{
            tint, static_cast<float>((glyphs.GetPixel(px, py) >> 24) & 0xFF) / 255.0f};
    });
}

/// The logo: a hoop with the ball dropping through it over the title.
void DrawLogo(PixelCanvas& c, float cx, float top) {
    const float hoopY = top + 70;
    c.FillCircle(cx + 8, top + 28, 26, UiArt::kGreen);
    c.FillCircle(cx - 2, top + 20, 8, Color(1, 1, 1, 0.6f));
    c.StrokeRoundedRect(cx - 92, hoopY - 14, 184, 28, 14, 9, UiArt::kYellow);
    c.FillCircle(cx + 8, hoopY + 36, 12, UiArt::kGreen.WithAlpha(0.5f));
    // Without the font the logo is still drawn, only with no title.
    if (const Font* font = Font::Get(true, 104)) {
        const std::string title = "HOOPFALL";
        const int x = static_cast<int>(cx) - font->MeasureWidth(title) / 2;
        const int y = static_cast<int>(hoopY) + 44;
        // The blue copy is a shadow, offset by (5, 7), and must be drawn before the white title so
        // that it lies beneath.
        BlendText(c, *font, title, x + 5, y + 7, UiArt::kBlue);
        BlendText(c, *font, title, x, y, kWhite);
    }
}

void DrawLogoPicture() {
    auto texture = NewTexture("UiLogo", 640, 260);
    PixelCanvas c(*texture);
    DrawLogo(c, 320, 10);
    Add(texture);
}

void DrawCover() {
    auto texture = NewTexture("UiCover", 720, 1280);
    PixelCanvas c(*texture);
    c.FillRect(0, 0, 720, 1280,
               Paint::Linear({0, 0}, {0, 1280}, Color::FromBytes(30, 44, 84),
                             Color::FromBytes(12, 14, 26)));
    // The logo sits where the home screen shows its own (centred 350 above the middle), so the
    // fade from one to the other shows one logo, not two.
    c.FillGlow(360, 290, 20, 420, UiArt::kBlue.WithAlpha(0.35f));
    DrawLogo(c, 360, 160);
    Add(texture);
}

}  // namespace

UiArt::UiArt() {
    // Every picture is drawn on its own, so they are all drawn side by side; the biggest first.
    TaskGroup pictures;
    pictures.Run(DrawCover);
    pictures.Run(DrawLogoPicture);
    DrawShapes(pictures);
    DrawIcons(pictures);
    // Returning earlier would let Get miss pictures that are still being drawn.
    pictures.Wait();
}

// Looks in the shared library, not in this object, so it also finds sprites registered by other
// code.
std::shared_ptr<Sprite> UiArt::Get(const std::string& name) const {
    return SpriteLibrary::Global().Get(name);
}

}  // namespace hoopfall
