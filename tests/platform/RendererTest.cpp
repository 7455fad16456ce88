/*
 * Draws small scenes with headless renderers and checks the result by reading pixels back, one at
 * a time, as a bounding box or as a whole frame. World tests build a RenderTestScene, add sprites,
 * run a frame through the engine and compare with positions worked out at 10 pixels per unit.
 * Layer tests register a RenderLayer and often call DrawFrame directly, without engine or camera.
 * Where a faster way of drawing must not change the picture, the same content is drawn both ways
 * and the two frames are compared pixel by pixel. A few tests look at the counts of uploaded
 * textures and prepared pictures instead, because a frame alone would not show whether something
 * was kept, made again or let go.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RenderTestScene.h"
#include "platform/BlurEffect.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderLayer.h"
#include "platform/Screen.h"
#include "platform/ScreenPainter.h"
#include "platform/SpriteLibrary.h"
#include "platform/Time.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::test;

namespace {

/// Pixels of the frame whose colour is near `color`, as a bounding box and a count.
struct Coverage {
    int count = 0;
    // The box starts inside out, with minima above any frame coordinate and maxima below 0, so the
    // first match sets all four. The bounds are inclusive: the width is maxX - minX + 1. With no
    // match the starting values remain, so `count` has to be looked at first.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Matches with Near's default tolerance of 2/255 per channel, so blended edge pixels are not
// counted. A count equal to the area of the box therefore means a filled rectangle without holes.
Coverage Find(Renderer& r, Color color) {
    Coverage c;
    for (int y = 0; y < r.screenHeight(); ++y)
        for (int x = 0; x < r.screenWidth(); ++x)
            if (Near(r.ReadPixel(x, y), color)) {
                ++c.count;
                c.minX = std::min(c.minX, x);
                c.minY = std::min(c.minY, y);
                c.maxX = std::max(c.maxX, x);
                c.maxY = std::max(c.maxY, y);
            }
    return c;
}

/// A sprite whose left half is red and right half blue, 20 × 10 pixels (2 × 1 units).
/// The frame `renderer` draws with `layer` over it (empty if it cannot be read).
std::vector<std::uint32_t> FrameWith(Renderer& renderer, RenderLayer& layer) {
    std::vector<std::uint32_t> frame;
    renderer.AddLayer(layer);
    renderer.DrawFrame();
    // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
    // returns a value. A failed read is reported here, and callers check the frame for emptiness.
    EXPECT_TRUE(renderer.ReadPixels(frame));
    renderer.RemoveLayer(layer);
    return frame;
}

/// How many pixels two frames of the same size differ in.
int DifferentPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // The loop stops at the end of the shorter frame and ignores the rest, and two empty frames
    // differ in 0 pixels. Callers therefore assert equal sizes and a non-empty frame before they
    // rely on the result.
    int different = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) different += a[i] != b[i];
    return different;
}

// The two halves differ so that a mirrored drawing can be told from a plain one. The seam lies in
// the middle of the picture, so flipping it about its centre swaps the colours without moving the
// outline.
std::shared_ptr<Sprite> RedBlueSprite() {
    auto texture = std::make_shared<Texture>("RedBlue", 20, 10);
    PixelCanvas canvas(*texture);
    canvas.FillRect(0, 0, 10, 10, Color::Red());
    canvas.FillRect(10, 0, 10, 10, Color(0, 0, 1));
    return Sprite::FromTexture(texture, 10.0f);
}

}  // namespace

TEST(Renderer, SpriteLandsOnItsWorldPixelsOnly) {
    RenderTestScene s;
    s.AddSprite(SolidSprite(Color::Red()), {1.0f, 2.0f, 0.0f});
    s.Frame();
    // World (1, 2) is pixel (55, 60); the 1 × 1 unit sprite covers 10 × 10 pixels around it.
    Coverage red = Find(*s.renderer, Color::Red());
    // World y grows upwards and pixel rows grow downwards, so y = 2 lies 20 rows above the centre
    // row 80. The count of 100 together with a 10 × 10 box shows that the square is full and that
    // nothing red lies elsewhere.
    EXPECT_EQ(red.count, 100);
    EXPECT_EQ(red.minX, 50);
    EXPECT_EQ(red.maxX, 59);
    EXPECT_EQ(red.minY, 55);
    EXPECT_EQ(red.maxY, 64);
    EXPECT_TRUE(Near(s.renderer->ReadPixel(5, 5), Color::Black()));
}

// Half a height of 4 units makes 160 pixels show 8 units, so the 1-unit sprite becomes 20 × 20 =
// 400 pixels. The camera stands on the sprite, which is thus centred on (45, 80) and starts at
// (35, 70).
TEST(Renderer, CameraPositionAndSizeMoveTheWorld) {
    RenderTestScene s;
    s.AddSprite(SolidSprite(Color::Red()), {1.0f, 2.0f, 0.0f});
    s.camera->transform().SetPosition({1.0f, 2.0f, -10.0f});
    s.camera->SetOrthographicSize(4.0f);  // 20 pixels per unit
    s.Frame();
    Coverage red = Find(*s.renderer, Color::Red());
    EXPECT_EQ(red.count, 400);
    EXPECT_EQ(red.minX, 35);
    EXPECT_EQ(red.minY, 70);
}

// Each of the three mirrored cases sends the child from x = 1.5 to x = -1.5, which is pixel column
// 30 instead of 60. The child stays at y = 0, so row 80 crosses it even when the turn about z also
// reverses y.
TEST(Renderer, MirroredParentDrawsTheSpriteMirrored) {
    struct Case {
        const char* name;
        Vector3 parentScale;
        Vector3 parentEuler;
        bool mirrored;
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, false},
        {"negative x scale", {-1, 1, 1}, {0, 0, 0}, true},
        {"turned 180 about y", {1, 1, 1}, {0, 180, 0}, true},
        {"turned 180 about z", {1, 1, 1}, {0, 0, 180}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTestScene s;
        GameObject& parent = s.engine.scene().CreateObject("Parent");
        parent.transform().SetLocalScale(c.parentScale);
        parent.transform().SetLocalEulerAngles(c.parentEuler);
        s.AddSprite(RedBlueSprite(), {1.5f, 0.0f, 0.0f}, &parent.transform());
        s.Frame();
        // The child sits 1.5 units right of the parent, or left of it when mirrored; its red
        // half faces the parent only when mirrored.
        int centreX = c.mirrored ? 30 : 60;
        // The picture is 20 pixels wide around centreX, so -5 and +4 fall well inside its left and
        // right halves. Unmirrored that is columns 55 (red) and 64 (blue); mirrored it is 25
        // (blue) and 34 (red).
        Color left = s.renderer->ReadPixel(centreX - 5, 80);
        Color right = s.renderer->ReadPixel(centreX + 4, 80);
        EXPECT_TRUE(Near(left, c.mirrored ? Color(0, 0, 1) : Color::Red()));
        EXPECT_TRUE(Near(right, c.mirrored ? Color::Red() : Color(0, 0, 1)));
    }
}

TEST(Renderer, FlipXMirrorsAboutTheOrigin) {
    RenderTestScene s;
    SpriteRenderer& r = s.AddSprite(RedBlueSprite(), {0.0f, 0.0f, 0.0f});
    // The sprite covers columns 35 to 54 with or without the flip, because its origin is its
    // centre. Column 40 is red and column 50 blue when it is not flipped.
    r.SetFlipX(true);
    s.Frame();
    EXPECT_TRUE(Near(s.renderer->ReadPixel(40, 80), Color(0, 0, 1)));
    EXPECT_TRUE(Near(s.renderer->ReadPixel(50, 80), Color::Red()));
}

// Tells slicing from plain stretching. Stretched to 40 × 20 pixels, the 3-pixel frame would grow
// to 10 columns and 5 rows; sliced, it stays 3 wide on all sides and only the middle grows.
TEST(Renderer, SlicedSpriteKeepsItsBordersAtWorldSize) {
    // 12 × 12 pixels: a 3-pixel green frame around white, borders of 3 pixels, 10 pixels a unit.
    auto texture = std::make_shared<Texture>("Frame", 12, 12);
    PixelCanvas canvas(*texture);
    canvas.Clear(Color(0, 1, 0));
    canvas.FillRect(3, 3, 6, 6, Color::White());
    auto sprite = Sprite::FromTexture(texture, 10.0f);
    sprite->borderLeft = sprite->borderBottom = sprite->borderRight = sprite->borderTop = 3.0f;

    RenderTestScene s;
    SpriteRenderer& r = s.AddSprite(sprite, {0.0f, 0.0f, 0.0f});
    r.SetDrawMode(SpriteDrawMode::Sliced);
    r.SetSize({4.0f, 2.0f});
    s.Frame();

    // 40 × 20 pixels centred on (45, 80); borders stay 3 pixels wide.
    Coverage lit;
    for (int y = 0; y < RenderTestScene::kHeight; ++y)
        for (int x = 0; x < RenderTestScene::kWidth; ++x)
            if (!Near(s.renderer->ReadPixel(x, y), Color::Black())) {
                ++lit.count;
                lit.minX = std::min(lit.minX, x);
                lit.maxX = std::max(lit.maxX, x);
                lit.minY = std::min(lit.minY, y);
                lit.maxY = std::max(lit.maxY, y);
            }
    EXPECT_EQ(lit.count, 40 * 20);
    EXPECT_EQ(lit.minX, 25);
    EXPECT_EQ(lit.maxX, 64);
    EXPECT_EQ(lit.minY, 70);
    EXPECT_EQ(lit.maxY, 89);
    const Color green(0, 1, 0);
    // The samples are the first and last column of each border: 25 to 27 on the left and 62 to 64
    // on the right. The white samples below start right next to them at 28 and end at 61, so a
    // border one pixel off fails.
    for (int x : {25, 27, 62, 64}) EXPECT_TRUE(Near(s.renderer->ReadPixel(x, 80), green)) << x;
    for (int y : {70, 72, 87, 89}) EXPECT_TRUE(Near(s.renderer->ReadPixel(45, y), green)) << y;
    for (int x : {28, 45, 61}) EXPECT_TRUE(Near(s.renderer->ReadPixel(x, 80), Color::White())) << x;
    // Row 73 is the first one below the top border. With the picture merely stretched, rows 70 to
    // 74 would be green.
    EXPECT_TRUE(Near(s.renderer->ReadPixel(45, 73), Color::White()));
}

// The centre is at pixel (48.3, 78.3) and the size 33 × 27, so the left edge falls at 31.8 and the
// top at 64.8. A gap or a double blend between two cells would leave pixels inside the box that
// are not white, and the count would fall short of the area.
TEST(Renderer, SlicedCellsMeetWithoutSeamsOffThePixelGrid) {
    RenderTestScene s;
    // Borders of 2.5 pixels and a position off the grid put every cell edge between pixels.
    SpriteRenderer& r = s.AddSprite(SpriteLibrary::Global().Get("White"), {0.33f, 0.17f, 0.0f});
    r.SetDrawMode(SpriteDrawMode::Sliced);
    r.SetSize({3.3f, 2.7f});
    s.Frame();
    Coverage white = Find(*s.renderer, Color::White());
    // Has to be fatal: with nothing found, the box keeps its starting values, and the area
    // computed on the next line would be 2^30 × 2^30, which overflows int.
    ASSERT_GT(white.count, 0);
    EXPECT_EQ(white.count, (white.maxX - white.minX + 1) * (white.maxY - white.minY + 1));
}

TEST(Renderer, TiledSpriteRepeatsItsPicture) {
    RenderTestScene s;
    SpriteRenderer& r = s.AddSprite(RedBlueSprite(), {0.0f, 0.0f, 0.0f});
    r.SetDrawMode(SpriteDrawMode::Tiled);
    // 5 units are 50 pixels around column 45. The tiles start at the left edge, so the cut-off
    // half tile is at the right end.
    r.SetSize({5.0f, 1.0f});  // two and a half repeats of the 2-unit picture
    s.Frame();
    // Covers x 20..69: red, blue, red, blue, then half a tile (red only).
    const int starts[] = {20, 30, 40, 50, 60};
    const Color blue(0, 0, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(
            Near(s.renderer->ReadPixel(starts[i] + 5, 80), i % 2 == 0 ? Color::Red() : blue))
            << i;
    EXPECT_TRUE(Near(s.renderer->ReadPixel(70, 80), Color::Black()));
    EXPECT_TRUE(Near(s.renderer->ReadPixel(19, 80), Color::Black()));
}

TEST(Renderer, SortingOrderDecidesWhichSpriteWins) {
    struct Case {
        int redOrder;
        int blueOrder;
        bool redWins;
    };
    // Red is made first: on equal orders the later-made blue draws over it.
    const Case cases[] = {{1, 0, true}, {0, 1, false}, {-5, -5, false}, {10, -10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "red " << c.redOrder << " blue " << c.blueOrder);
        RenderTestScene s;
        s.AddSprite(SolidSprite(Color::Red()), {0.0f, 0.0f, 0.0f}).SetSortingOrder(c.redOrder);
        s.AddSprite(SolidSprite(Color(0, 0, 1)), {0.5f, 0.0f, 0.0f}).SetSortingOrder(c.blueOrder);
        s.Frame();
        // Red covers columns 40 to 49, and blue, half a unit further right, covers 45 to 54.
        // Column 47 lies in the overlap, so its colour tells which sprite was drawn last.
        EXPECT_TRUE(Near(s.renderer->ReadPixel(47, 80), c.redWins ? Color::Red() : Color(0, 0, 1)));
    }
}

// Four sprites that must leave no trace: a disabled renderer, an inactive object, a renderer
// without a picture, and one tinted fully transparent. They share one place, and the whole frame
// has to stay black.
TEST(Renderer, OnlyLiveSpritesWithAPictureDraw) {
    RenderTestScene s;
    SpriteRenderer& disabled = s.AddSprite(SolidSprite(Color::Red()), {0.0f, 0.0f, 0.0f});
    disabled.SetEnabled(false);
    SpriteRenderer& inactive = s.AddSprite(SolidSprite(Color::Red()), {0.0f, 0.0f, 0.0f});
    inactive.gameObject().SetActive(false);
    s.AddSprite(nullptr, {0.0f, 0.0f, 0.0f});
    SpriteRenderer& clear = s.AddSprite(SolidSprite(Color::Red()), {0.0f, 0.0f, 0.0f});
    clear.SetColor(Color::White().WithAlpha(0.0f));
    s.Frame();
    EXPECT_EQ(Find(*s.renderer, Color::Black()).count,
              RenderTestScene::kWidth * RenderTestScene::kHeight);
}

TEST(Renderer, TintAndAlphaBlendOverTheWorld) {
    RenderTestScene s;
    s.AddSprite(SolidSprite(Color::White()), {0.0f, 0.0f, 0.0f}).SetColor(Color(1, 0, 0, 0.5f));
    s.Frame();
    // White times the tint is red at half strength, and half of it over black gives 0.5. The
    // tolerance is slightly wider than the default because 0.5 does not fall on a whole 8-bit step
    // and blending rounds again.
    EXPECT_TRUE(Near(s.renderer->ReadPixel(45, 80), Color(0.5f, 0, 0), 3.0f / 255.0f));
}

TEST(Renderer, ChangedTextureIsUploadedAgain) {
    RenderTestScene s;
    auto sprite = SolidSprite(Color::Red());
    s.AddSprite(sprite, {0.0f, 0.0f, 0.0f});
    s.Frame();
    ASSERT_TRUE(Near(s.renderer->ReadPixel(45, 80), Color::Red()));
    // The sprite and its Texture object stay the same and only the pixels change. The renderer has
    // to notice that from the texture itself, since nothing is set on the sprite renderer again.
    PixelCanvas(*sprite->texture).Clear(Color(0, 1, 0));
    s.Frame();
    EXPECT_TRUE(Near(s.renderer->ReadPixel(45, 80), Color(0, 1, 0)));
}

// An upload lives as long as its picture keeps being drawn. The red sprite is drawn in each frame
// and keeps its upload, while the disabled green one loses its own and gets a new one when it is
// shown again.
TEST(Renderer, UploadsOfPicturesNoLongerDrawnAreFreed) {
    RenderTestScene s;
    s.AddSprite(SolidSprite(Color::Red()), {-2.0f, 0.0f, 0.0f});
    SpriteRenderer& idle = s.AddSprite(SolidSprite(Color(0, 1, 0)), {2.0f, 0.0f, 0.0f});
    s.Frame();
    EXPECT_EQ(s.renderer->uploadedTextureCount(), 2);
    idle.SetEnabled(false);
    // Runs for twice the idle limit, so the check does not depend on the exact frame in which the
    // upload is let go.
    for (int i = 0; i < 2 * Renderer::kTextureIdleFrames; ++i) s.Frame();
    EXPECT_EQ(s.renderer->uploadedTextureCount(), 1);
    idle.SetEnabled(true);
    s.Frame();
    EXPECT_EQ(s.renderer->uploadedTextureCount(), 2);
    EXPECT_TRUE(Near(s.renderer->ReadPixel(65, 80), Color(0, 1, 0)));
    EXPECT_TRUE(Near(s.renderer->ReadPixel(25, 80), Color::Red()));
}

TEST(Renderer, UploadFollowsTheTexturesIdentityAndSize) {
    // A text redrawn into a new texture of another size often lands at the freed address;
    // the upload must be the new picture, whole, not the old copy patched.
    RenderTestScene s;
    SpriteRenderer& sprite = s.AddSprite(SolidSprite(Color::Red(), 10), {0.0f, 0.0f, 0.0f});
    s.Frame();
    ASSERT_EQ(s.renderer->uploadedTextureCount(), 1);
    // The sizes go up and down, and neighbouring steps differ in colour except the last one, 20 to
    // 10, where both are blue and the edges alone tell the pictures apart.
    for (int pixels : {20, 4, 20, 10}) {
        SCOPED_TRACE(pixels);
        const Color color = pixels == 4 ? Color(0, 1, 0) : Color(0, 0, 1);
        // SolidSprite's result is held by the sprite renderer alone, so this destroys the texture,
        // and the upload must go with it before any new frame. Only then can the next texture land
        // at the same address.
        sprite.SetSprite(nullptr);  // the old texture dies first, as a text's does
        EXPECT_EQ(s.renderer->uploadedTextureCount(), 0);
        sprite.SetSprite(SolidSprite(color, pixels));
        s.Frame();
        EXPECT_EQ(s.renderer->uploadedTextureCount(), 1);
        // The sprite is `pixels` wide at 10 pixels per unit: its edges show the new size.
        const int half = pixels / 2;
        // For 20 pixels the sprite covers columns 35 to 54 and its top row is 70; for 4 pixels it
        // covers 43 to 46. The four samples are its first column, its top right corner and the
        // black columns just outside.
        EXPECT_TRUE(Near(s.renderer->ReadPixel(45 - half, 80), color));
        EXPECT_TRUE(Near(s.renderer->ReadPixel(45 + half - 1, 80 - half), color));
        EXPECT_EQ(s.renderer->ReadPixel(45 - half - 1, 80), Color::Black());
        EXPECT_EQ(s.renderer->ReadPixel(45 + half, 80), Color::Black());
    }
}

TEST(Renderer, AFullScreenPictureIsDrawnWholeInSoftware) {
    // SDL's software rasterizer overflows on large textured triangles and draws streaks of
    // other memory; a 720 x 1280 cover must come out as its pixels are.
    auto renderer = Renderer::CreateHeadless(720, 1280);
    ASSERT_TRUE(renderer);
    struct Cover : RenderLayer {
        Texture texture{"Cover", 720, 1280};
        Vertex2D corners[4];
        int layerOrder() const override { return 0; }
        void DrawLayer(ScreenPainter& p) override {
            // Two triangles that share the diagonal from corner 0 to corner 2. The corners run
            // bottom left, top left, top right, bottom right, with y pointing down.
            const int quad[6] = {0, 1, 2, 0, 2, 3};  // the canvas's order
            p.DrawGeometry(&texture, corners, 4, quad, 6);
        }
    } cover;
    // Red across, green down: a texel or two off is a unit or so off.
    auto expected = [](int x, int y) {
        // Red goes from 0 at x = 0 to 255 at x = 719, and green does the same down the 1280 rows.
        // Blue is constant, so a stray value from elsewhere is likely to show in it.
        return std::array<int, 3>{x * 255 / 719, y * 255 / 1279, 128};
    };
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x) {
            const auto e = expected(x, y);
            cover.texture.mutablePixels()[static_cast<size_t>(y) * 720 + static_cast<size_t>(x)] =
                Texture::Pack(static_cast<std::uint8_t>(e[0]), static_cast<std::uint8_t>(e[1]),
                              static_cast<std::uint8_t>(e[2]), 255);
        }
    // The pixels were written straight into the texture's storage, so the change has to be
    // announced once they are complete.
    cover.texture.MarkChanged();
    renderer->AddLayer(cover);
    struct Case {
        const char* name;
        Vector2 topRight;
        int tolerance;
    };
    // Whole (a copy), and skewed by a few pixels (no longer a rectangle: triangles).
    for (const Case& c : {Case{"whole", {720, 0}, 0}, Case{"skewed", {723, 0}, 3}}) {
        SCOPED_TRACE(c.name);
        const Color white = Color::White();
        cover.corners[0] = {{0, 1280}, white, {0, 1}};
        cover.corners[1] = {{0, 0}, white, {0, 0}};
        cover.corners[2] = {c.topRight, white, {1, 0}};
        cover.corners[3] = {{720, 1280}, white, {1, 1}};
        renderer->DrawFrame();
        std::vector<std::uint32_t> frame;
        ASSERT_TRUE(renderer->ReadPixels(frame));
        int wrong = 0;
        // Each third pixel in both directions still gives 240 × 427 samples, enough to catch
        // streaks at a ninth of the work.
        for (int y = 0; y < 1280; y += 3)
            for (int x = 0; x < 720; x += 3) {
                const auto e = expected(x, y);
                // A frame pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in the
                // low byte. 720 × 1280 has the design's own proportions, so there are no bars and
                // a row is 720 pixels long.
                const std::uint32_t got =
                    frame[static_cast<size_t>(y) * 720 + static_cast<size_t>(x)];
                const int channels[3] = {static_cast<int>((got >> 16) & 0xFF),
                                         static_cast<int>((got >> 8) & 0xFF),
                                         static_cast<int>(got & 0xFF)};
                // `wrong` counts channels and not pixels, so one bad pixel can add up to 3.
                for (int k = 0; k < 3; ++k)
                    wrong += std::abs(channels[k] - e[static_cast<size_t>(k)]) > c.tolerance;
            }
        EXPECT_EQ(wrong, 0);
    }
    renderer->RemoveLayer(cover);
}

// Turned pictures (thin bars and wide panels, textured with soft edges or plain, tinted, under
// a clip) come out of the software rasterizer as the very pixels whether their triangles are
// drawn band by band or whole: any pixel drawn twice, missed or sampled elsewhere shows.
TEST(Renderer, TurnedTrianglesDrawTheSamePixelsInBands) {
    struct Turned : RenderLayer {
        Texture texture{"Turned", 24, 16};
        int layerOrder() const override { return 0; }
        // Draws a rectangle of twice `half` around `centre`, turned by `degrees`. A null texture
        // gives a plain quad in `color`.
        void Quad(ScreenPainter& p, const Texture* t, Vector2 centre, Vector2 half, float degrees,
                  Color color) {
            const float r = degrees * 3.14159265f / 180.0f;
            // u and v are the rectangle's own x and y axes after the turn: at 0 degrees (1, 0) and
            // (0, 1), at 90 degrees (0, 1) and (-1, 0). A corner is the centre plus or minus half
            // the size along each of them.
            const Vector2 u{std::cos(r), std::sin(r)}, v{-std::sin(r), std::cos(r)};
            auto corner = [&](float sx, float sy) {
                return centre + u * (half.x * sx) + v * (half.y * sy);
            };
            const Vertex2D corners[4] = {{corner(-1, -1), color, {0, 1}},
                                         {corner(-1, 1), color, {0, 0}},
                                         {corner(1, 1), color, {1, 0}},
                                         {corner(1, -1), color, {1, 1}}};
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            p.DrawGeometry(t, corners, 4, quad, 6);
        }
        void DrawLayer(ScreenPainter& p) override {
            // The quads overlap and several are translucent. A pixel drawn twice by neighbouring
            // bands would be blended twice and so come out in a different colour.
            Quad(p, &texture, {150, 200}, {140, 9}, 23.0f, Color::White());
            Quad(p, &texture, {120, 260}, {110, 5}, -61.0f, Color(1.0f, 0.6f, 0.2f, 0.8f));
            Quad(p, &texture, {160, 150}, {90, 60}, 12.5f, Color(0.4f, 0.8f, 1.0f, 0.5f));
            Quad(p, nullptr, {140, 320}, {130, 4}, 4.0f, Color(0.2f, 1.0f, 0.4f, 0.6f));
            Quad(p, nullptr, {60, 120}, {3, 100}, 80.0f, Color(1.0f, 0.2f, 0.8f, 1.0f));
            // The clip covers x from 40 to 210 and y from 90 to 240. The two bars inside it cross
            // at right angles, at -37 and 53 degrees, and reach beyond it, so their triangles are
            // cut by the clip as well as by the bands.
            p.PushClip(40, 90, 170, 150);
            Quad(p, &texture, {130, 180}, {150, 12}, -37.0f, Color::White());
            Quad(p, &texture, {130, 180}, {150, 12}, 53.0f, Color(0.9f, 0.9f, 0.3f, 0.7f));
            p.PopClip();
        }
    };
    // Each call makes its own renderer and texture, so nothing kept from the first way of drawing
    // can leak into the second. The two frames differ in the banding switch alone.
    auto draw = [](bool banded) {
        auto renderer = Renderer::CreateHeadless(300, 400);
        EXPECT_TRUE(renderer);
        // A value-returning lambda cannot use ASSERT, so a missing renderer is reported and gives
        // an empty frame, which the check for emptiness below turns into a fatal failure.
        if (!renderer) return std::vector<std::uint32_t>{};
        Turned layer;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) {
                // The outer ring of texels has alpha 120, which gives the picture soft edges. The
                // colours vary with x and y, so a texel taken from the wrong place shows in the
                // result.
                const bool edge = x == 0 || y == 0 || x == 23 || y == 15;
                layer.texture.mutablePixels()[static_cast<size_t>(y * 24 + x)] = Texture::Pack(
                    static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 15),
                    static_cast<std::uint8_t>(255 - x * 7), edge ? 120 : 255);
            }
        layer.texture.MarkChanged();
        renderer->SetBandedTriangles(banded);
        return FrameWith(*renderer, layer);
    };
    const std::vector<std::uint32_t> whole = draw(false), banded = draw(true);
    ASSERT_EQ(whole.size(), banded.size());
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(DifferentPixels(whole, banded), 0);
}

// A picture copied at its own size skips its transparent margins: it must land exactly where
// the same content without margins lands, tinted and translucent, also cut by the frame's edge.
TEST(Renderer, PictureMarginsLeaveTheFrameAsItWas) {
    struct Copies : RenderLayer {
        const Texture* texture = nullptr;
        Vector2 offset{};
        int layerOrder() const override { return 0; }
        void DrawLayer(ScreenPainter& p) override {
            const float w = static_cast<float>(texture->width()),
                        h = static_cast<float>(texture->height());
            // The last two places are cut by the frame. With the margins counted, the content
            // starts at (-1, 153) and at (85, 0), so it loses one column on the left and seven on
            // the right. The first two places overlap, which makes the blending visible too.
            for (Vector2 at :
                 {Vector2{10, 20}, Vector2{15, 24}, Vector2{-6, 150}, Vector2{80, -3}}) {
                const Vector2 o = at + offset;
                const Color tint(0.9f, 0.5f, 0.3f, 0.8f);
                const Vertex2D corners[4] = {{{o.x, o.y + h}, tint, {0, 1}},
                                             {{o.x, o.y}, tint, {0, 0}},
                                             {{o.x + w, o.y}, tint, {1, 0}},
                                             {{o.x + w, o.y + h}, tint, {1, 1}}};
                const int quad[6] = {0, 1, 2, 0, 2, 3};
                p.DrawGeometry(texture, corners, 4, quad, 6);
            }
        }
    };
    // The content: 12 x 7 pixels of varying colour and alpha; the framed copy has margins of
    // 5 left, 3 top, 2 right and 4 bottom around it.
    Texture bare{"Bare", 12, 7}, framed{"Framed", 19, 14};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 12; ++x) {
            // Alpha is 255 on each third diagonal and 40 to 139 elsewhere, so opaque and
            // translucent pixels sit side by side.
            const std::uint32_t p =
                Texture::Pack(static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(30 * y),
                              200, static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 40 + 9 * x));
            bare.mutablePixels()[static_cast<size_t>(y * 12 + x)] = p;
            // The same pixel moved 5 right and 3 down in rows of 19: the content's corner (0, 0)
            // lands at index 3 × 19 + 5 = 62. Texels not written here form the margins.
            framed.mutablePixels()[static_cast<size_t>((y + 3) * 19 + x + 5)] = p;
        }
    bare.MarkChanged();
    framed.MarkChanged();
    auto draw = [](const Texture& texture, Vector2 offset) {
        auto renderer = Renderer::CreateHeadless(90, 160);
        EXPECT_TRUE(renderer);
        if (!renderer) return std::vector<std::uint32_t>{};
        Copies layer;
        layer.texture = &texture;
        layer.offset = offset;
        return FrameWith(*renderer, layer);
    };
    // The offset (5, 3) puts the bare picture where the framed one has its content, so both draws
    // aim at the same pixels.
    const std::vector<std::uint32_t> expected = draw(bare, {5, 3}), got = draw(framed, {0, 0});
    ASSERT_EQ(expected.size(), got.size());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(DifferentPixels(expected, got), 0);
}

// A small stretched picture that leaves the screen for a while (a background block scrolled
// away, the same kind coming back) is not made again; one gone for good is let go in the end.
TEST(Renderer, SmallPreparedPicturesOutlastShortAbsences) {
    struct Block : RenderLayer {
        Texture texture{"Block", 48, 48};
        bool shown = true;
        int layerOrder() const override { return 0; }
        void DrawLayer(ScreenPainter& p) override {
            // The layer stays registered and draws nothing, so frames go on passing without the
            // picture.
            if (!shown) return;
            const Color white = Color::White();
            // 48 texels stretched over 70 pixels, mirrored: a prepared picture.
            const Vertex2D corners[4] = {{{10, 80}, white, {1, 1}},
                                         {{10, 10}, white, {1, 0}},
                                         {{80, 10}, white, {0, 0}},
                                         {{80, 80}, white, {0, 1}}};
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            p.DrawGeometry(&texture, corners, 4, quad, 6);
        }
    } block;
    std::fill(block.texture.mutablePixels().begin(), block.texture.mutablePixels().end(),
              Texture::Pack(200, 90, 40, 255));
    block.texture.MarkChanged();
    auto renderer = Renderer::CreateHeadless(90, 160);
    ASSERT_TRUE(renderer);
    renderer->AddLayer(block);
    renderer->DrawFrame();
    ASSERT_EQ(renderer->preparedPictureCount(), 1);
    block.shown = false;
    // The picture has to survive 30 frames without being drawn and be gone after 230. The test
    // leaves open in which frame between them it is let go.
    for (int frame = 0; frame < 30; ++frame) renderer->DrawFrame();
    EXPECT_EQ(renderer->preparedPictureCount(), 1) << "kept through a short absence";
    for (int frame = 0; frame < 200; ++frame) renderer->DrawFrame();
    EXPECT_EQ(renderer->preparedPictureCount(), 0) << "let go after a long one";
    renderer->RemoveLayer(block);
}

// An opaque picture under a tint that holds is tinted once and then copied: the frames must be
// the very pixels SDL's tinted copy gives, stretched or not, and a tint that changes every frame
// is never made into a picture.
TEST(Renderer, SteadyTintOnAnOpaquePictureKeepsItsPixels) {
    struct Backdrop : RenderLayer {
        Texture texture{"Backdrop", 64, 96};
        Vertex2D corners[4];
        int layerOrder() const override { return 0; }
        void DrawLayer(ScreenPainter& p) override {
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            p.DrawGeometry(&texture, corners, 4, quad, 6);
        }
        // Puts the picture's top left corner at (5, 5), stretched to `size`. One tint on all four
        // corners makes the whole quad evenly tinted.
        void Place(Vector2 size, Color tint) {
            corners[0] = {{5, 5 + size.y}, tint, {0, 1}};
            corners[1] = {{5, 5}, tint, {0, 0}};
            corners[2] = {{5 + size.x, 5}, tint, {1, 0}};
            corners[3] = {{5 + size.x, 5 + size.y}, tint, {1, 1}};
        }
    } backdrop;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x)
            backdrop.texture.mutablePixels()[static_cast<size_t>(y * 64 + x)] = Texture::Pack(
                static_cast<std::uint8_t>(x * 4 + 7), static_cast<std::uint8_t>(y * 2 + 1),
                static_cast<std::uint8_t>(255 - x * y % 256), 255);
    backdrop.texture.MarkChanged();
    struct Case {
        const char* name;
        Vector2 size;
        // How many prepared pictures may remain once the tint moves: 1 for the stretched size and
        // 0 at own size, where there is nothing to stretch.
        int untintedPictures;  // the stretched copy the tint is made from
    };
    for (const Case& c : {Case{"stretched", {190, 290}, 1}, Case{"own size", {64, 96}, 0}}) {
        SCOPED_TRACE(c.name);
        // A new renderer for each case, so the counts of prepared pictures do not carry over.
        auto renderer = Renderer::CreateHeadless(200, 300);
        ASSERT_TRUE(renderer);
        renderer->AddLayer(backdrop);
        const Color tint = Color::FromBytes(77, 200, 131);
        std::vector<std::uint32_t> first, later;
        backdrop.Place(c.size, tint);
        renderer->DrawFrame();
        ASSERT_TRUE(renderer->ReadPixels(first));
        // Taken after a single frame, when the tint has not yet held for long enough to be made
        // into a picture. `first` is thus the reference drawn with the ordinary tinted copy.
        const int before = renderer->preparedPictureCount();
        for (int frame = 0; frame < 3; ++frame) {
            renderer->DrawFrame();
            ASSERT_TRUE(renderer->ReadPixels(later));
            EXPECT_TRUE(later == first) << "frame " << frame;
        }
        // Holding the tint adds exactly one picture, the tinted one. The equal frames above show
        // that switching over to it cannot be seen.
        EXPECT_EQ(renderer->preparedPictureCount(), before + 1);

        // A tint on the move: each frame drawn tinted as it comes, and no pictures pile up.
        for (int frame = 0; frame < 6; ++frame) {
            // Red runs 90, 110 and so on to 190, so no tint is seen twice in a row. The limit
            // below also requires that the tinted picture from the steady part has been let go.
            backdrop.Place(c.size,
                           Color::FromBytes(static_cast<std::uint8_t>(90 + frame * 20), 180, 60));
            renderer->DrawFrame();
        }
        EXPECT_LE(renderer->preparedPictureCount(), c.untintedPictures);
        renderer->RemoveLayer(backdrop);
    }
}

TEST(Renderer, BackgroundIsTheMainCameraColourAndOpaque) {
    RenderTestScene s;
    // The alpha of 0 is deliberate: the frame has to come out opaque whatever alpha the camera's
    // colour carries.
    s.camera->SetBackgroundColor(Color(20 / 255.0f, 40 / 255.0f, 60 / 255.0f, 0.0f));
    s.Frame();
    EXPECT_TRUE(
        Near(s.renderer->ReadPixel(0, 0), Color(20 / 255.0f, 40 / 255.0f, 60 / 255.0f, 1.0f)));
}

TEST(Renderer, SpriteBoundsFollowTransformAndPivot) {
    RenderTestScene s;
    auto sprite = SolidSprite(Color::Red(), 20);  // 2 × 2 units
    sprite->pivot = {0.0f, 0.0f};
    SpriteRenderer& r = s.AddSprite(sprite, {1.0f, 1.0f, 0.0f});
    r.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    r.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // No frame is run first: the bounds come straight from the sprite and the transform. Scaled to
    // 4 × 2 units, the quarter turn sends (x, y) to (-y, x), so from the pivot at (1, 1) x reaches
    // 1 - 2 = -1 and y reaches 1 + 4 = 5.
    Bounds b = r.bounds();
    // Turned a quarter left about its bottom-left pivot: 4 units wide along y, 2 along -x.
    EXPECT_NEAR(b.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.min.y, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 5.0f, 1e-5f);
}

namespace {

/// A layer drawing one plain quad over a screen rectangle, optionally inside a clip.
struct QuadLayer : RenderLayer {
    int order;
    Color color;
    float x, y, w, h;
    // The four clip values count only while this is set. DrawLayer then pushes the clip before the
    // quad and pops it afterwards, so it does not reach the layers drawn next.
    bool clip = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

    QuadLayer(int o, Color c, float x_, float y_, float w_, float h_)
        : order(o), color(c), x(x_), y(y_), w(w_), h(h_) {}
    int layerOrder() const override { return order; }
    void DrawLayer(ScreenPainter& painter) override {
        if (clip) painter.PushClip(clipX, clipY, clipW, clipH);
        const Vertex2D v[4] = {{{x, y}, color, {}},
                               {{x + w, y}, color, {}},
                               {{x + w, y + h}, color, {}},
                               {{x, y + h}, color, {}}};
        const int i[6] = {0, 1, 2, 0, 2, 3};
        painter.DrawGeometry(nullptr, v, 4, i, 6);
        if (clip) painter.PopClip();
    }
};

}  // namespace

TEST(Renderer, LayersDrawOverTheWorldByLayerOrder) {
    RenderTestScene s;
    // Red covers pixel columns 35 to 54, even at a high sorting order.
    s.AddSprite(SolidSprite(Color::Red(), 20), {0.0f, 0.0f, 0.0f}).SetSortingOrder(1000);
    QuadLayer top(5, Color(0, 0, 1), 40, 75, 10, 10);
    QuadLayer below(1, Color(0, 1, 0), 30, 75, 15, 10);
    // The layer with the higher order is added first, so drawing in the order of registration
    // would put `below` on top and fail the check at column 41.
    s.renderer->AddLayer(top);
    s.renderer->AddLayer(below);
    s.Frame();
    // In columns, `top` covers 40 to 49, `below` 30 to 44 and red 35 to 54. Each of the four
    // samples lies where a different pair meets or where just one is left.
    EXPECT_TRUE(Near(s.renderer->ReadPixel(47, 80), Color(0, 0, 1)));  // top over all
    EXPECT_TRUE(Near(s.renderer->ReadPixel(41, 80), Color(0, 0, 1)));  // top over below
    EXPECT_TRUE(Near(s.renderer->ReadPixel(36, 80), Color(0, 1, 0)));  // below over the world
    EXPECT_TRUE(Near(s.renderer->ReadPixel(52, 80), Color::Red()));    // world outside layers

    s.renderer->RemoveLayer(top);
    s.Frame();
    // Without `top`, column 41 falls back to `below`, while column 47 lies beyond its end at 44
    // and shows the world.
    EXPECT_TRUE(Near(s.renderer->ReadPixel(41, 80), Color(0, 1, 0)));
    EXPECT_TRUE(Near(s.renderer->ReadPixel(47, 80), Color::Red()));
}

TEST(Renderer, ClipsRestrictLayerDrawing) {
    RenderTestScene s;
    // The quad fills the frame, so the white area is set by the clip alone.
    QuadLayer full(0, Color::White(), 0, 0, 90, 160);
    full.clip = true;
    full.clipX = 10;
    full.clipY = 20;
    full.clipW = 30;
    full.clipH = 40;
    s.renderer->AddLayer(full);
    s.Frame();
    Coverage white = Find(*s.renderer, Color::White());
    EXPECT_EQ(white.count, 30 * 40);
    EXPECT_EQ(white.minX, 10);
    EXPECT_EQ(white.minY, 20);

    // Nested clips intersect; disjoint ones leave nothing.
    struct NestedLayer : RenderLayer {
        int layerOrder() const override { return 1; }
        void DrawLayer(ScreenPainter& p) override {
            p.PushClip(0, 0, 20, 20);
            p.PushClip(50, 50, 10, 10);
            // The triangle reaches into both clip rectangles, so red would appear if only one of
            // them were applied. Their intersection is empty.
            const Vertex2D v[3] = {{{0, 0}, Color::Red(), {}},
                                   {{90, 0}, Color::Red(), {}},
                                   {{0, 160}, Color::Red(), {}}};
            const int i[3] = {0, 1, 2};
            p.DrawGeometry(nullptr, v, 3, i, 3);
            p.PopClip();
            p.PopClip();
        }
    } nested;
    s.renderer->AddLayer(nested);
    s.Frame();
    EXPECT_EQ(Find(*s.renderer, Color::Red()).count, 0);
}

TEST(Renderer, BlurSpreadsAHardEdge) {
    struct Case {
        const char* name;
        bool addBlur;
        bool enabled;
        int iterations;
        bool blurred;
    };
    // The disabled case keeps two iterations, so the switch alone has to stop the blur. The zero
    // case is enabled, so the count alone has to stop it.
    const Case cases[] = {
        {"no blur component", false, false, 0, false},
        {"disabled", true, false, 2, false},
        {"zero iterations", true, true, 0, false},
        {"two iterations", true, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTestScene s;
        // White left of x = 0 (left of pixel column 45), black right of it.
        s.AddSprite(SolidSprite(Color::White(), 100), {-5.0f, 0.0f, 0.0f});
        if (c.addBlur) {
            auto& blur = s.camera->gameObject().AddComponent<BlurEffect>();
            blur.SetIterations(c.iterations);
            blur.SetEnabled(c.enabled);
        }
        s.Frame();
        Color inside = s.renderer->ReadPixel(44, 80);
        Color outside = s.renderer->ReadPixel(45, 80);
        if (!c.blurred) {
            EXPECT_TRUE(Near(inside, Color::White()));
            EXPECT_TRUE(Near(outside, Color::Black()));
            continue;
        }
        // The edge fades over a few pixels either side and leaves the far field alone.
        EXPECT_LT(inside.r, 0.9f);
        EXPECT_GT(outside.r, 0.1f);
        EXPECT_GT(inside.r, outside.r);
        EXPECT_GT(s.renderer->ReadPixel(47, 80).r, 0.0f);
        // Columns 10 and 80 lie 35 pixels from the edge at 45. The sprite's own left edge is at
        // column -55, far outside the frame, so it cannot darken column 10.
        EXPECT_TRUE(Near(s.renderer->ReadPixel(10, 80), Color::White()));
        EXPECT_TRUE(Near(s.renderer->ReadPixel(80, 80), Color::Black()));
    }
}

TEST(Renderer, BlurLeavesLayersSharp) {
    RenderTestScene s;
    s.AddSprite(SolidSprite(Color::White(), 100), {-5.0f, 0.0f, 0.0f});
    s.camera->gameObject().AddComponent<BlurEffect>().SetIterations(3);
    QuadLayer layer(0, Color(0, 0, 1), 60, 60, 10, 10);
    s.renderer->AddLayer(layer);
    s.Frame();
    // Columns 60 and 59 are the quad's first one and its neighbour. Both keep pure colours, so the
    // quad was drawn after the blur. The white edge at 45 is 15 pixels away.
    EXPECT_TRUE(Near(s.renderer->ReadPixel(60, 60), Color(0, 0, 1)));
    EXPECT_TRUE(Near(s.renderer->ReadPixel(59, 60), Color::Black()));
}

TEST(Renderer, ScreenshotIsAPngOfTheFrame) {
    RenderTestScene s;
    s.AddSprite(SolidSprite(Color::Red()), {1.0f, 2.0f, 0.0f});
    s.Frame();
    // The random seed and the address of the local scene go into the name to keep runs that share
    // the temporary folder apart.
    std::string path =
        (std::filesystem::temp_directory_path() /
         ("hoopfall_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
          "_" + std::to_string(reinterpret_cast<std::uintptr_t>(&s)) + ".png"))
            .string();
    ASSERT_TRUE(s.renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The PNG may load in a format of its own. RGBA32 fixes the byte order in memory to red,
    // green, blue, alpha on either endianness, so `pixel` can read four bytes directly; rows are
    // stepped by pitch, which may include padding.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, RenderTestScene::kWidth);
    EXPECT_EQ(rgba->h, RenderTestScene::kHeight);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(pixel(55, 60), Color::Red()));
    EXPECT_TRUE(Near(pixel(5, 5), Color::Black()));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());

    // The failure below is expected, so its message is kept off the output, and earlier lines are
    // cleared so that the count of one belongs to this call. The echo is switched back on before
    // the ASSERT, which could otherwise leave it off for later tests.
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_FALSE(s.renderer->SaveScreenshot("/nonexistent-folder/shot.png"));
    Log::SetEcho(true);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST(Renderer, ParticlesDrawThroughTheCamera) {
    RenderTestScene s;
    GameObject& o = s.engine.scene().CreateObject("Sparks");
    o.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto& particles = o.AddComponent<ParticleSystem>();
    particles.SetSprite(SolidSprite(Color::White()));
    particles.SetStartSpeed(0.0f, 0.0f);
    particles.SetStartSize(2.0f, 2.0f);
    particles.SetStartColor(Color(0, 1, 0));
    // With no steady rate, the burst at time 0 is the sole source, and a speed of 0 keeps its one
    // particle on the object. The first frame must already emit and draw it.
    particles.SetRateOverTime(0.0f);
    particles.AddBurst(0.0f, 1);
    s.Frame();
    ASSERT_EQ(particles.particleCount(), 1);
    Coverage green = Find(*s.renderer, Color(0, 1, 0));
    // A start size of 2 at 10 pixels per unit gives 20 × 20 = 400 pixels. The object at x = -2 is
    // centred on column 25, so the square starts at 25 - 10 = 15 and, in rows, at 80 - 10 = 70.
    EXPECT_EQ(green.count, 400);
    EXPECT_EQ(green.minX, 15);
    EXPECT_EQ(green.minY, 70);
}

TEST(Renderer, HeadlessDrawsTheGameInAPortraitColumn) {
    struct Case {
        int width, height;
        Renderer::Column column;
    };
    // Portrait screens up to the design's proportions are all column; wider ones get bars.
    const Case cases[] = {{720, 1280, {0, 0, 720, 1280}},   {1080, 2340, {0, 0, 1080, 2340}},
                          {1170, 2532, {0, 0, 1170, 2532}}, {1280, 800, {415, 0, 450, 800}},
                          {900, 700, {253, 0, 394, 700}},   {120, 200, {3, 0, 113, 200}}};
    // The bars come from height × 450 / 800: 800 rows give a column of 450 at (1280 - 450) / 2 =
    // 415. For 120 × 200 the width of 112.5 becomes 113 and the offset 3.5 becomes 3, so the right
    // bar is one pixel wider. Taller screens such as 1080 × 2340 are used whole, unlike the tall
    // window in the window tests, which keeps the proportions.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto r = Renderer::CreateHeadless(c.width, c.height);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->headless());
        EXPECT_EQ(Renderer::Instance(), r.get());
        const Renderer::Column& col = r->column();
        EXPECT_EQ(col.x, c.column.x);
        EXPECT_EQ(col.y, c.column.y);
        EXPECT_EQ(col.width, c.column.width);
        EXPECT_EQ(col.height, c.column.height);
        // Screen and screenWidth report the column, the area the game draws in. Only outputWidth
        // includes the bars.
        EXPECT_EQ(Screen::width(), c.column.width);
        EXPECT_EQ(Screen::height(), c.column.height);
        EXPECT_EQ(r->screenWidth(), c.column.width);
        EXPECT_EQ(r->outputWidth(), c.width);

        // Without a camera the column is cleared to black; the bars have a colour of their own.
        r->DrawFrame();
        // ReadPixel counts from the left edge of the output and not of the column, so col.x has to
        // be added.
        EXPECT_EQ(r->ReadPixel(col.x + col.width / 2, c.height / 2), Color::Black());
        // Without bars col.x is 0, and col.x - 1 would lie outside the frame. The two samples are
        // the bar pixels that touch the column on either side.
        if (col.x > 0) {
            EXPECT_EQ(r->ReadPixel(col.x - 1, c.height / 2), Color::FromBytes(8, 9, 14));
            EXPECT_EQ(r->ReadPixel(col.x + col.width, c.height / 2), Color::FromBytes(8, 9, 14));
        }
    }
    // Each renderer dies at the end of its round, and the last one must not leave a dangling
    // instance behind.
    EXPECT_EQ(Renderer::Instance(), nullptr);
}
