#include "art/StageArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ArtCache.h"
#include "platform/Mathf.h"
#include "platform/PixelCanvas.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/TaskGroup.h"
#include "platform/Texture.h"
#include "stage/Constants.h"

namespace hoopfall {

using namespace platform;

namespace {

using Palette = Constants::ColorCode;

constexpr Color kSteel = Color::FromHex(0x4A5577);
constexpr Color kSteelDark = Color::FromHex(0x232A44);
constexpr Color kSteelLight = Color::FromHex(0x8893B5);
constexpr Color kLaser = Color::FromHex(0xFF4040);
constexpr Color kReverse = Color::FromHex(0x8E6CFF);
constexpr Color kGold = Color::FromHex(0xFFCF4A);

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Lighter(Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

/// Size, density, pivot and nine-slice borders (left, bottom, right, top) of one picture.
struct Frame {
    int width;
    int height;
    float pixelsPerUnit;
    Vector2 pivot{0.5f, 0.5f};
    float left = 0, bottom = 0, right = 0, top = 0;
};

/// The library the pictures go to and the jobs that draw them: every picture is drawn on its own,
/// so they are all drawn side by side.
struct Easel {
    SpriteLibrary& library;
    TaskGroup& jobs;
};

template <class Draw>
void Make(Easel& easel, const char* name, const Frame& f, Draw draw) {
    easel.jobs.Run([&library = easel.library, name, f, draw] {
        auto texture = std::make_shared<Texture>(name, f.width, f.height);
        ArtCache::Picture(*texture, {}, [&] {
            PixelCanvas canvas(*texture);
            draw(canvas);
            canvas.BleedEdgeColors();
        });
        auto sprite = Sprite::FromTexture(texture, f.pixelsPerUnit);
        sprite->pivot = f.pivot;
        sprite->borderLeft = f.left;
        sprite->borderBottom = f.bottom;
        sprite->borderRight = f.right;
        sprite->borderTop = f.top;
        library.Add(name, std::move(sprite));
    });
}

/// Points of an ellipse from `fromDegrees` to `toDegrees` (counter-clockwise as seen; canvas y
/// runs down).
std::vector<Vector2> Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees,
                         int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                           static_cast<float>(steps)) *
                        Mathf::Deg2Rad;
        points.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return points;
}

void Polyline(PixelCanvas& c, const std::vector<Vector2>& points, float thickness,
              const Paint& paint) {
    for (size_t i = 1; i < points.size(); ++i)
        c.DrawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, thickness, paint);
}

std::vector<Vector2> Star(float cx, float cy, float outer, float inner, int points,
                          float turnDegrees = 90.0f) {
    std::vector<Vector2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a =
            (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) *
            Mathf::Deg2Rad;
        out.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return out;
}

/// A bevelled block: dark outline, a body lit from above, a gloss line along the top.
void Block(PixelCanvas& c, Color base, float radius) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.FillRoundedRect(0, 0, w, h, radius, Darker(base, 0.5f));
    c.FillRoundedRect(2, 2, w - 4, h - 5, radius - 2,
                      Paint::Linear({0, 2}, {0, h - 3}, Lighter(base, 0.2f), Darker(base, 0.82f)));
    c.FillRoundedRect(radius * 0.6f, 4, w - radius * 1.2f, 4, 2, Color(1, 1, 1, 0.28f));
    c.FillRect(radius * 0.6f, h - 8, w - radius * 1.2f, 3, Darker(base, 0.6f).WithAlpha(0.5f));
}

void Bolt(PixelCanvas& c, float x, float y, float r, Color base) {
    c.FillCircle(x, y, r, Darker(base, 0.45f));
    c.FillCircle(x - r * 0.2f, y - r * 0.2f, r * 0.55f, Lighter(base, 0.35f));
}

/// What kills, drawn one way everywhere: a deep red body lit from inside with a hot rim, like a
/// laser's beam, so a trap, a spinner's arm and a slider read as the same danger. The middle is
/// even, so the picture stretches or tiles along any side without seams.
void Hazard(PixelCanvas& c, float x, float y, float w, float h, float radius) {
    const Color hot = kLaser;
    c.FillRoundedRect(x, y, w, h, radius, Darker(hot, 0.35f));
    c.FillRoundedRect(x + 2, y + 2, w - 4, h - 4, std::max(1.0f, radius - 2), Darker(hot, 0.85f));
    const float inset = std::min(5.0f, std::min(w, h) * 0.2f);
    c.StrokeRoundedRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset,
                        std::max(1.0f, radius - inset), 2.5f, Lighter(hot, 0.55f));
}

void DrawBlocks(Easel& easel) {
    const Frame block{64, 64, 256.0f, {0.5f, 0.5f}, 20, 20, 20, 20};
    // Safe blocks are drawn light and take the block colour of the shaft's theme as their tint.
    Make(easel, "BlockNormal", block,
         [](PixelCanvas& c) { Block(c, Color(0.93f, 0.95f, 1.0f, 1.0f), 12); });
    // Trap blocks stretch their middle, so the hot core runs on however long the block is.
    Make(easel, "BlockTrap", {64, 64, 256.0f, {0.5f, 0.5f}, 16, 16, 16, 16},
         [](PixelCanvas& c) { Hazard(c, 0, 0, 64, 64, 12); });
    Make(easel, "InteractiveBlock", block, [](PixelCanvas& c) {
        Block(c, Palette::InteractiveColor, 12);
        const Color grain = Darker(Palette::InteractiveColor, 0.8f).WithAlpha(0.6f);
        for (float y : {24.0f, 32.0f, 40.0f}) c.FillRect(18, y, 28, 2, grain);
        for (float x : {10.0f, 54.0f})
            for (float y : {10.0f, 53.0f}) Bolt(c, x, y, 4.0f, Palette::InteractiveColor);
    });
    Make(easel, "InteractiveRound", {96, 96, 256.0f}, [](PixelCanvas& c) {
        const Color base = Palette::InteractiveColor;
        c.FillCircle(48, 48, 47, Darker(base, 0.5f));
        c.FillCircle(48, 48, 44,
                     Paint::Radial({38, 34}, 60, Lighter(base, 0.25f), Darker(base, 0.8f)));
        c.StrokeCircle(48, 48, 30, 3, Darker(base, 0.7f).WithAlpha(0.7f));
        for (int i = 0; i < 4; ++i) {
            const float a = (45.0f + 90.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
            Bolt(c, 48 + 36 * std::cos(a), 48 + 36 * std::sin(a), 4.0f, base);
        }
        c.FillCircle(36, 30, 8, Color(1, 1, 1, 0.3f));
    });
    Make(easel, "HingePin", {32, 32, 256.0f}, [](PixelCanvas& c) {
        c.FillCircle(16, 16, 15, kSteelDark);
        c.FillCircle(16, 16, 12, Paint::Radial({12, 11}, 16, kSteelLight, kSteel));
        c.FillCircle(16, 16, 4, kSteelDark);
    });
    // Chain pictures carry "chain" in their names: the ball's bump on them sounds like a chain.
    // Bright links with a dark outline: they must read against any backdrop on a phone outdoors.
    const Color metal = Color::FromHex(0xE4E9F2);
    const Color outline = Color::FromHex(0x10131C);
    Make(easel, "chainLink", {32, 64, 256.0f}, [metal, outline](PixelCanvas& c) {
        c.StrokeRoundedRect(6, 0, 20, 32, 10, 7.5f, outline);
        c.FillRoundedRect(11.5f, 26, 9, 38, 4, outline);
        c.StrokeRoundedRect(7, 1, 18, 30, 9, 4.5f,
                            Paint::Linear({7, 0}, {25, 0}, metal, Darker(metal, 0.55f)));
        c.FillRoundedRect(
            13, 27, 6, 37, 3,
            Paint::Linear({13, 0}, {19, 0}, Lighter(metal, 0.3f), Darker(metal, 0.6f)));
    });
    Make(easel, "chainBlock", {64, 32, 256.0f}, [metal, outline](PixelCanvas& c) {
        c.StrokeRoundedRect(0, 6, 32, 20, 10, 7.5f, outline);
        c.FillRoundedRect(26, 11.5f, 38, 9, 4, outline);
        c.StrokeRoundedRect(1, 7, 30, 18, 9, 4.5f,
                            Paint::Linear({0, 7}, {0, 25}, metal, Darker(metal, 0.55f)));
        c.FillRoundedRect(
            27, 13, 37, 6, 3,
            Paint::Linear({0, 13}, {0, 19}, Lighter(metal, 0.3f), Darker(metal, 0.6f)));
    });
    // A sliding trap: arrows on its ends (kept at their size) tell which way it runs.
    // A sliding trap: arrows on its ends (kept at their size) tell which way it runs.
    Make(easel, "MoverBlock", {96, 32, 160.0f, {0.5f, 0.5f}, 24, 0, 24, 0}, [](PixelCanvas& c) {
        Hazard(c, 0, 0, 96, 32, 9);
        const Color arrow(1, 1, 1, 0.9f);
        c.FillPolygon({{5, 16}, {16, 6}, {16, 26}}, arrow);
        c.FillPolygon({{91, 16}, {80, 6}, {80, 26}}, arrow);
    });
    // The guide a slider runs along: a dashed line with a dark edge, readable on any backdrop.
    Make(easel, "MoverRail", {32, 16, 256.0f}, [](PixelCanvas& c) {
        c.FillRoundedRect(2, 4, 20, 8, 4, Color(0.02f, 0.03f, 0.06f, 0.55f));
        c.FillRoundedRect(4, 6, 16, 4, 2, Color(1, 1, 1, 0.7f));
    });
}

void DrawLock(Easel& easel) {
    // A door grows from the wall towards the middle: its outer end is the picture's left edge.
    Make(easel, "LockDoor", {96, 40, 256.0f, {0.0f, 0.5f}, 6, 0, 34, 0}, [](PixelCanvas& c) {
        c.FillRoundedRect(0, 5, 96, 30, 6, kSteelDark);
        c.FillRoundedRect(0, 7, 94, 26, 5, Paint::Linear({0, 7}, {0, 33}, kSteelLight, kSteel));
        c.FillRect(0, 18, 66, 4, Palette::BasketColor.WithAlpha(0.85f));
        c.FillRoundedRect(62, 0, 34, 40, 10, kSteelDark);
        c.FillRoundedRect(64, 2, 30, 36, 8, Paint::Linear({0, 2}, {0, 38}, kSteelLight, kSteel));
        c.FillGlow(79, 20, 3, 12, Palette::BasketColor);
        c.FillCircle(79, 20, 5, Lighter(Palette::BasketColor, 0.5f));
    });
    // The housing a lock's door slides out of, at the wall.
    Make(easel, "BlockLock", {48, 64, 256.0f}, [](PixelCanvas& c) {
        c.FillRoundedRect(0, 0, 48, 64, 8, kSteelDark);
        c.FillRoundedRect(2, 2, 44, 60, 6, Paint::Linear({0, 2}, {0, 62}, kSteelLight, kSteel));
        const Color lamp = Palette::BasketColor;
        c.DrawArc(24, 26, 8, 0, 180, 4, lamp);
        c.FillRoundedRect(12, 26, 24, 20, 4, lamp);
        c.FillCircle(24, 34, 3, kSteelDark);
        c.FillRect(23, 35, 2, 6, kSteelDark);
    });
    Make(easel, "TutArrow", {64, 96, 256.0f}, [](PixelCanvas& c) {
        const std::vector<Vector2> arrow = {{22, 4},  {42, 4}, {42, 52}, {58, 52},
                                            {32, 90}, {6, 52}, {22, 52}};
        c.FillPolygon(arrow, Color(1, 1, 1, 0.92f));
        c.StrokePolygon(arrow, 2.0f, Palette::BasketColor);
    });
}

/// The hoop's net: a diamond mesh from the rim (y 20) down to its lower ring (y 100).
void Net(PixelCanvas& c) {
    const Color net(1, 1, 1, 0.78f);
    const int strands = 7;
    std::vector<Vector2> top, bottom;
    for (int i = 0; i <= strands; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(strands);
        const float a = (180.0f + 180.0f * t) * Mathf::Deg2Rad;
        top.push_back({80 + 68 * std::cos(a), 20 - 11 * std::sin(a)});
        bottom.push_back({42 + 76 * t, 100});
    }
    // Each strand crosses to its neighbours halfway down.
    auto mid = [&](size_t i) { return (top[i] + bottom[i]) * 0.5f; };
    for (size_t i = 0; i < static_cast<size_t>(strands); ++i) {
        for (auto [a, b] : {std::pair{i, i + 1}, std::pair{i + 1, i}}) {
            c.DrawLine(top[a].x, top[a].y, mid(b).x, mid(b).y, 2.0f, net);
            c.DrawLine(mid(b).x, mid(b).y, bottom[a].x, bottom[a].y, 2.0f, net);
        }
    }
    c.DrawLine(bottom.front().x, 100, bottom.back().x, 100, 2.0f, net);
}

/// The front half of the rim, with its highlight.
void RimFront(PixelCanvas& c, Color rim) {
    Polyline(c, Arc(80, 20, 70, 12, 180, 360, 32), 7.0f, rim);
    Polyline(c, Arc(80, 21, 70, 12, 200, 340, 24), 2.0f, Lighter(rim, 0.55f));
}

void DrawHoop(Easel& easel) {
    const Color rim = Palette::BasketColor;
    // The hoop is drawn in two halves so the ball passes between them: the back of the rim under
    // the ball, the front of the rim and the net over it.
    Make(easel, "HoopBack", {160, 40, 160.0f}, [rim](PixelCanvas& c) {
        c.FillPolygon(Arc(80, 20, 70, 12, 0, 360, 48), Color(0, 0, 0, 0.28f));
        Polyline(c, Arc(80, 20, 70, 12, 0, 180, 32), 5.0f, Darker(rim, 0.55f));
    });
    // The net and the front of the rim, also apart: the flash of a pass swings the net alone.
    const Frame front{160, 112, 160.0f, {0.5f, 92.0f / 112.0f}};
    Make(easel, "HoopFront", front, [rim](PixelCanvas& c) {
        Net(c);
        RimFront(c, rim);
    });
    Make(easel, "HoopNet", front, [](PixelCanvas& c) { Net(c); });
    Make(easel, "HoopRimFront", front, [rim](PixelCanvas& c) { RimFront(c, rim); });
    // The flash of a pass: a white glow around the rim, drawn over it.
    Make(easel, "HoopGlow", {192, 96, 160.0f}, [](PixelCanvas& c) {
        c.BlendEach([](int x, int y) {
            const float dx = (static_cast<float>(x) + 0.5f - 96.0f) / 90.0f;
            const float dy = (static_cast<float>(y) + 0.5f - 48.0f) / 30.0f;
            const float ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 0.78f);
            const float a = Mathf::Clamp01(1.0f - ring / 0.3f);
            return PixelCanvas::Blend{Color(1.0f, 1.0f, 0.94f, a * a), 1.0f};
        });
    });
    Make(easel, "HoopKnob", {16, 16, 160.0f}, [rim](PixelCanvas& c) {
        c.FillCircle(8, 8, 7.5f, Darker(rim, 0.6f));
        c.FillCircle(8, 8, 6, rim);
        c.FillCircle(6, 6, 2.2f, Color(1, 1, 1, 0.7f));
    });
}

void DrawLasers(Easel& easel) {
    Make(easel, "LaserEmitter", {64, 48, 256.0f}, [](PixelCanvas& c) {
        c.FillRoundedRect(2, 6, 44, 36, 8, kSteelDark);
        c.FillRoundedRect(4, 8, 40, 32, 6, Paint::Linear({0, 8}, {0, 40}, kSteelLight, kSteel));
        c.FillRoundedRect(38, 13, 22, 22, 4, kSteelDark);
        c.FillGlow(56, 24, 2, 9, kLaser);
        c.FillCircle(56, 24, 4, Lighter(kLaser, 0.5f));
        c.FillRect(10, 22, 22, 4, Color(0, 0, 0, 0.3f));
    });
    // The beam's picture starts at the muzzle (its left edge) and is drawn as long as the beam.
    Make(easel, "LaserBeam", {32, 32, 32.0f / 0.3f, {0.0f, 0.5f}, 2, 0, 2, 0}, [](PixelCanvas& c) {
        // A red glow across the beam with a white-hot core over it.
        auto across = [](int y) { return std::fabs(static_cast<float>(y) + 0.5f - 16.0f) / 16.0f; };
        c.BlendEach([&across](int, int y) {
            const float d = across(y);
            return PixelCanvas::Blend{kLaser.WithAlpha((1.0f - d) * (1.0f - d) * 0.9f), 1.0f};
        });
        c.BlendEach([&across](int, int y) {
            return PixelCanvas::Blend{
                Color(1.0f, 0.92f, 0.9f, Mathf::Clamp01((0.22f - across(y)) / 0.1f)), 1.0f};
        });
    });
    Make(easel, "LaserWarning", {64, 64, 256.0f}, [](PixelCanvas& c) {
        c.FillGlow(32, 32, 2, 30, kLaser.WithAlpha(0.75f));
        c.StrokeCircle(32, 32, 20, 2.0f, Lighter(kLaser, 0.4f).WithAlpha(0.8f));
    });
    Make(easel, "LaserMuzzle", {64, 64, 256.0f}, [](PixelCanvas& c) {
        c.FillGlow(32, 32, 4, 31, kLaser);
        c.FillGlow(32, 32, 3, 14, Color::White());
    });
    Make(easel, "LaserImpact", {64, 64, 256.0f}, [](PixelCanvas& c) {
        c.FillGlow(32, 32, 2, 30, kLaser.WithAlpha(0.8f));
        c.FillPolygon(Star(32, 32, 26, 7, 8, 0), Lighter(kLaser, 0.6f));
        c.FillCircle(32, 32, 6, Color::White());
    });
}

void DrawHazards(Easel& easel) {
    Make(easel, "SpinnerBar", {64, 32, 256.0f, {0.5f, 0.5f}, 16, 0, 16, 0},
         [](PixelCanvas& c) { Hazard(c, 0, 0, 64, 32, 16); });
    Make(easel, "SpinnerHub", {48, 48, 256.0f}, [](PixelCanvas& c) {
        c.FillCircle(24, 24, 23, kSteelDark);
        c.FillCircle(24, 24, 19, Paint::Radial({18, 16}, 26, kSteelLight, kSteel));
        c.FillRect(14, 22, 20, 4, kSteelDark);
        c.FillRect(22, 14, 4, 20, kSteelDark);
    });
    Make(easel, "PendulumBall", {128, 128, 256.0f}, [](PixelCanvas& c) {
        const Color base = Palette::TrapColor;
        c.FillPolygon(Star(64, 64, 63, 42, 12), Darker(base, 0.55f));
        c.FillPolygon(Star(64, 64, 58, 42, 12), Lighter(base, 0.15f));
        c.FillCircle(64, 64, 45, Darker(base, 0.5f));
        c.FillCircle(64, 64, 42,
                     Paint::Radial({50, 46}, 60, Lighter(base, 0.3f), Darker(base, 0.75f)));
        c.FillCircle(50, 46, 10, Color(1, 1, 1, 0.35f));
    });
}

void DrawGlows(Easel& easel) {
    // The glow around anything deadly, white to be tinted: sliced, so it fits any piece; its
    // border is as wide as the glow reaches past the piece.
    Make(easel, "DangerGlow", {64, 64, 256.0f, {0.5f, 0.5f}, 28, 28, 28, 28}, [](PixelCanvas& c) {
        c.BlendEach([](int x, int y) {
            const float dx = std::max(0.0f, std::fabs(static_cast<float>(x) + 0.5f - 32.0f) - 4.0f);
            const float dy = std::max(0.0f, std::fabs(static_cast<float>(y) + 0.5f - 32.0f) - 4.0f);
            const float d = std::sqrt(dx * dx + dy * dy) / 28.0f;
            const float a = Mathf::Clamp01(1.0f - d);
            return PixelCanvas::Blend{Color(1, 1, 1, a * a), 1.0f};
        });
    });
    // The tutorial's hand: a finger pressing down, with the ring of its tap under the tip.
    Make(easel, "HintHand", {96, 112, 96.0f}, [](PixelCanvas& c) {
        const Color skin = Color::White();
        const Color edge(0.08f, 0.1f, 0.18f, 0.9f);
        c.StrokeCircle(40, 18, 15, 4, Color(1, 1, 1, 0.75f));
        c.FillRoundedRect(29, 14, 22, 60, 11, edge);
        c.FillRoundedRect(22, 52, 62, 56, 18, edge);
        c.FillRoundedRect(32, 17, 16, 56, 8, skin);
        c.FillRoundedRect(25, 55, 56, 50, 15, skin);
        for (float x : {52.0f, 64.0f}) c.FillRoundedRect(x, 48, 14, 22, 7, skin);
        c.FillRect(50, 58, 2, 16, edge);
        c.FillRect(63, 58, 2, 14, edge);
    });
    // The same glow for round pieces, drawn at its size rather than stretched.
    Make(easel, "DangerGlowRound", {64, 64, 64.0f},
         [](PixelCanvas& c) { c.FillGlow(32, 32, 14, 31, Color::White()); });
    // A piece of a burst ball: a small chunk, white to take the ball's colours.
    Make(easel, "BallShard", {32, 32, 256.0f}, [](PixelCanvas& c) {
        c.FillPolygon({{4, 12}, {16, 3}, {29, 9}, {26, 26}, {10, 29}}, Color::White());
        c.FillPolygon({{8, 12}, {16, 6}, {22, 9}, {12, 16}}, Color(1, 1, 1, 0.6f));
    });
}

void DrawItems(Easel& easel) {
    Make(easel, "ItemReverse", {128, 128, 128.0f / 0.4f}, [](PixelCanvas& c) {
        c.FillGlow(64, 64, 40, 63, kReverse.WithAlpha(0.6f));
        c.FillCircle(64, 64, 44, Darker(kReverse, 0.5f));
        c.FillCircle(64, 64, 41,
                     Paint::Radial({52, 48}, 56, Lighter(kReverse, 0.3f), Darker(kReverse, 0.8f)));
        const Color arrow = Color::White();
        c.FillPolygon({{64, 22}, {84, 46}, {71, 46}, {71, 60}, {57, 60}, {57, 46}, {44, 46}},
                      arrow);
        c.FillPolygon({{64, 106}, {44, 82}, {57, 82}, {57, 68}, {71, 68}, {71, 82}, {84, 82}},
                      arrow.WithAlpha(0.75f));
    });
    Make(easel, "ItemLuckySpin", {128, 128, 128.0f / 0.4f}, [](PixelCanvas& c) {
        const Color wedges[] = {Palette::NormalBlockColor, Palette::BasketColor,
                                Palette::InteractiveColor, Palette::TrapColor};
        c.FillGlow(64, 64, 40, 63, kGold.WithAlpha(0.5f));
        c.FillCircle(64, 64, 46, Color::White());
        for (int i = 0; i < 8; ++i) {
            std::vector<Vector2> wedge = Arc(64, 64, 41, 41, 45.0f * static_cast<float>(i),
                                             45.0f * static_cast<float>(i + 1), 8);
            wedge.insert(wedge.begin(), Vector2{64, 64});
            c.FillPolygon(wedge, wedges[i % 4]);
        }
        c.FillCircle(64, 64, 10, Color::White());
        c.FillCircle(64, 64, 5, kGold);
        c.FillPolygon({{56, 10}, {72, 10}, {64, 26}}, kGold);
    });
    Make(easel, "ItemStar", {96, 96, 96.0f / 0.28f}, [](PixelCanvas& c) {
        c.FillGlow(48, 48, 10, 47, kGold.WithAlpha(0.55f));
        const std::vector<Vector2> star = Star(48, 50, 38, 16, 5);
        c.FillPolygon(star,
                      Paint::Linear({0, 12}, {0, 88}, Lighter(kGold, 0.4f), Darker(kGold, 0.8f)));
        c.StrokePolygon(star, 3.0f, Darker(kGold, 0.6f));
        c.FillCircle(40, 38, 5, Color(1, 1, 1, 0.7f));
    });
}

void DrawWalls(Easel& easel) {
    // A wall panel's inner edge is its left edge, lit in the hoop colour; the panel repeats up
    // and down the shaft.
    Make(easel, "WallPiece", {32, 64, 256.0f, {0.0f, 0.5f}}, [](PixelCanvas& c) {
        c.FillRect(0, 0, 32, 64, Paint::Linear({0, 0}, {32, 0}, kSteel, kSteelDark));
        c.FillRect(0, 62, 32, 2, Darker(kSteelDark, 0.6f));
        c.FillRect(0, 0, 32, 1, Lighter(kSteel, 0.2f));
        Bolt(c, 18, 32, 2.5f, kSteel);
        c.FillRect(0, 0, 3, 64, Palette::BasketColor.WithAlpha(0.85f));
        c.FillRect(3, 0, 4, 64, Palette::BasketColor.WithAlpha(0.25f));
    });
}

}  // namespace

void StageArt::Draw(SpriteLibrary& library) {
    TaskGroup jobs;
    Easel easel{library, jobs};
    DrawBlocks(easel);
    DrawLock(easel);
    DrawHoop(easel);
    DrawLasers(easel);
    DrawHazards(easel);
    DrawGlows(easel);
    DrawItems(easel);
    DrawWalls(easel);
    jobs.Wait();
}

}  // namespace hoopfall
