/*
 * Draws a single image and checks the geometry it produces: bounds, area and texture coordinates
 * for plain, sliced and filled images. ImageScene holds the canvas, the image and the painter; a
 * test sets the image up, calls Draw and measures the returned calls. Bounds show where a shape
 * lies and area shows how much of it is covered, so together they tell a pie from a rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "UiTestSupport.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;

namespace {

// A 200 × 100 image centred on the 720 × 1280 design screen: x 260..460, y 590..690.
constexpr Rect kImageOnScreen{260, 590, 200, 100};

struct ImageScene {
    // image refers to a component made in ui's scene, and members are set up in the order they are
    // declared, so ui must stay above image.
    ImageScene() : image(ui.Box("image", nullptr, {0, 0}, {200, 100})) {}
    // Clears first and returns a copy, so a test can change the image and draw again without
    // mixing the calls of two draws.
    std::vector<DrawCall> Draw() {
        painter.calls.clear();
        ui.canvas->DrawLayer(painter);
        return painter.calls;
    }
    UiScene ui;
    Image& image;
    RecordingPainter painter;
};

// x, y, w and h pick the sprite's pixels out of a larger texture; the one border value goes to all
// four sides.
std::shared_ptr<Sprite> MakeSprite(int textureWidth, int textureHeight, int x, int y, int w, int h,
                                   float border = 0.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>("atlas", textureWidth, textureHeight);
    sprite->x = x;
    sprite->y = y;
    sprite->width = w;
    sprite->height = h;
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = border;
    return sprite;
}

// Gives the distinct vertex columns from left to right. Edges merge only when their floats are
// exactly equal, so neighbouring cells that don't quite meet show up as an extra column.
std::set<float> DistinctX(const DrawCall& call) {
    std::set<float> xs;
    for (const Vertex2D& v : call.Used()) xs.insert(v.position.x);
    return xs;
}

TEST(UiImage, WithoutASpriteDrawsAPlainQuadOverItsRect) {
    ImageScene s;
    s.image.SetColor({1, 0, 0, 1});
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, nullptr);
    ExpectRectNear(calls[0].Bounds(), kImageOnScreen);
    EXPECT_NEAR(calls[0].Area(), 200.0f * 100.0f, 0.5f);
    EXPECT_EQ(calls[0].vertices[0].color, (Color{1, 0, 0, 1}));
}

TEST(UiImage, MapsTheSpritesRegionOfTheTexture) {
    ImageScene s;
    // The right half of a 32 × 16 atlas.
    s.image.SetSprite(MakeSprite(32, 16, 16, 0, 16, 16));
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, s.image.sprite()->texture.get());
    for (const Vertex2D& v : calls[0].Used()) {
        // The corners lie at x 260 and 460 and y 590 and 690, so these limits just tell the sides
        // apart. Region x 16..32 of a 32 px wide texture gives u 0.5..1.
        bool left = v.position.x < 300.0f, top = v.position.y < 600.0f;
        EXPECT_FLOAT_EQ(v.uv.x, left ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(v.uv.y, top ? 0.0f : 1.0f);
    }
}

TEST(UiImage, PreserveAspectFitsTheSpriteInsideTheRect) {
    ImageScene s;
    s.image.SetSprite(MakeSprite(50, 50, 0, 0, 50, 50));
    s.image.SetPreserveAspect(true);
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    // The square can grow by min(200 / 50, 100 / 50) = 2, to 100 × 100. The 100 px left over in
    // width are split evenly, so x starts at 260 + 50.
    ExpectRectNear(calls[0].Bounds(), {310, 590, 100, 100});
}

TEST(UiImage, SlicedKeepsItsBordersAtTheirSize) {
    ImageScene s;
    s.image.SetSprite(MakeSprite(30, 30, 0, 0, 30, 30, 10.0f));
    s.image.SetType(Image::Type::Sliced);
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(DistinctX(calls[0]), (std::set<float>{260, 270, 450, 460}));
    EXPECT_NEAR(calls[0].Area(), 200.0f * 100.0f, 0.5f);
    std::set<float> us;
    for (const Vertex2D& v : calls[0].Used()) us.insert(v.uv.x);
    ASSERT_EQ(us.size(), 4u);
    // Borders of 10 in a 30 px texture put the inner cuts at 10/30 and 20/30.
    EXPECT_NEAR(*std::next(us.begin()), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(*std::next(us.begin(), 2), 2.0f / 3.0f, 1e-5f);

    // Narrower than both borders: they shrink in proportion rather than overlap.
    s.image.GetComponent<RectTransform>()->SetSizeDelta({16, 100});
    calls = s.Draw();
    // The two borders want 20 px and get 16, so each shrinks to 8. The middle column has no width
    // left and its two edges fall together at 360, which leaves three columns.
    EXPECT_EQ(DistinctX(calls[0]), (std::set<float>{352, 360, 368}));

    // Without its middle the panel is a frame.
    s.image.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    s.image.SetFillCenter(false);
    calls = s.Draw();
    // The missing middle is 200 - 20 by 100 - 20, so 5600 of the 20000 square pixels remain.
    EXPECT_NEAR(calls[0].Area(), 200.0f * 100.0f - 180.0f * 80.0f, 0.5f);
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    Image::Origin origin;
    bool clockwise;
    float amount;
    Rect expectedBounds;  // screen pixels, y down
    float expectedShare;  // of the rect's area
};

// GoogleTest finds this through argument-dependent lookup and prints the name of a case instead of
// the struct's bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class UiImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiImageFill, CutsTheFilledPart) {
    const FillCase& c = GetParam();
    ImageScene s;
    s.image.SetType(Image::Type::Filled);
    s.image.SetFillMethod(c.method);
    s.image.SetFillOrigin(c.origin);
    s.image.SetFillClockwise(c.clockwise);
    s.image.SetFillAmount(c.amount);
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].Area(), c.expectedShare * 200.0f * 100.0f, 0.5f);
    ExpectRectNear(calls[0].Bounds(), c.expectedBounds, 0.01f);
}

using M = Image::FillMethod;
using O = Image::Origin;
// Radial fills turn around the rect's centre (360, 640). A quarter clockwise from the top is the
// upper right quadrant, 100 × 50. The angle is measured as if the rect were a square and then
// stretched: an eighth from the right ends in the corner (460, 590), a triangle of 2500, which is
// 0.125 of 20000. A true 45 degree line would meet the top edge at x 410 and cover 3750. Three
// quarters from the left leave out the lower left quadrant, which the area shows but the bounds
// can't.
INSTANTIATE_TEST_SUITE_P(
    FillMethods, UiImageFill,
    ::testing::Values(
        FillCase{"RadialQuarterFromTopClockwise",
                 M::Radial360,
                 O::Top,
                 true,
                 0.25f,
                 {360, 590, 100, 50},
                 0.25f},
        FillCase{"RadialQuarterFromTopCounterClockwise",
                 M::Radial360,
                 O::Top,
                 false,
                 0.25f,
                 {260, 590, 100, 50},
                 0.25f},
        FillCase{"RadialHalfFromBottomClockwise",
                 M::Radial360,
                 O::Bottom,
                 true,
                 0.5f,
                 {260, 590, 100, 100},
                 0.5f},
        FillCase{"RadialEighthFromRight",
                 M::Radial360,
                 O::Right,
                 false,
                 0.125f,
                 {360, 590, 100, 50},
                 0.125f},
        FillCase{"RadialThreeQuartersFromLeft",
                 M::Radial360,
                 O::Left,
                 true,
                 0.75f,
                 {260, 590, 200, 100},
                 0.75f},
        FillCase{"RadialFull", M::Radial360, O::Bottom, true, 1.0f, {260, 590, 200, 100}, 1.0f},
        FillCase{
            "HorizontalFromLeft", M::Horizontal, O::Left, true, 0.3f, {260, 590, 60, 100}, 0.3f},
        FillCase{
            "HorizontalFromRight", M::Horizontal, O::Right, true, 0.3f, {400, 590, 60, 100}, 0.3f},
        FillCase{
            "VerticalFromBottom", M::Vertical, O::Bottom, true, 0.4f, {260, 650, 200, 40}, 0.4f},
        FillCase{"VerticalFromTop", M::Vertical, O::Top, true, 0.4f, {260, 590, 200, 40}, 0.4f}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(UiImageFillEmpty, NothingFilledDrawsNothing) {
    for (Image::FillMethod method : {M::Radial360, M::Horizontal, M::Vertical}) {
        ImageScene s;
        s.image.SetType(Image::Type::Filled);
        s.image.SetFillMethod(method);
        s.image.SetFillAmount(0.0f);
        // An empty fill must give no draw call at all, whichever method cuts it.
        EXPECT_TRUE(s.Draw().empty());
    }
}

TEST(UiImageFillEmpty, FillAmountStaysBetweenZeroAndOne) {
    ImageScene s;
    s.image.SetFillAmount(1.5f);
    // The value is clamped when it is set, so the getter already returns the limit.
    EXPECT_EQ(s.image.fillAmount(), 1.0f);
    s.image.SetFillAmount(-0.5f);
    EXPECT_EQ(s.image.fillAmount(), 0.0f);
}

TEST(UiImageFillEmpty, RadialFillTexturesFollowThePie) {
    ImageScene s;
    s.image.SetSprite(MakeSprite(64, 64, 0, 0, 64, 64));
    s.image.SetType(Image::Type::Filled);
    s.image.SetFillOrigin(Image::Origin::Top);
    s.image.SetFillAmount(0.25f);
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    // Texture coordinates follow the position within the full rect, so a partial fill uncovers the
    // picture and doesn't squeeze it into the pie: the centre (360, 640) gets (0.5, 0.5).
    for (const Vertex2D& v : calls[0].Used()) {
        EXPECT_NEAR(v.uv.x, (v.position.x - 260.0f) / 200.0f, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y - 590.0f) / 100.0f, 1e-5f);
    }
}

TEST(UiImageSize, NativeSizeIsTheSpritesPixelSize) {
    ImageScene s;
    s.image.SetSprite(MakeSprite(64, 64, 0, 0, 48, 24));
    s.image.SetNativeSize();
    // 48 × 24 is the sprite's own region, not the 64 × 64 texture it is cut from.
    EXPECT_EQ(s.image.GetComponent<RectTransform>()->rect().size(), (Vector2{48, 24}));
}

}  // namespace
