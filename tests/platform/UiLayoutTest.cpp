/*
 * Checks where rects given as anchors, pivot, position and size end up on the screen, and how
 * direct changes to a transform flow back into those layout values. Each test opens a UiScene,
 * builds its rects through MakeRect and reads back the screen rect, the corners or the anchored
 * position. Layout values count y upwards in design pixels, while the expected screen rects count
 * y downwards from the top left in real pixels. The table covers single rects under the canvas;
 * the separate tests cover nesting, moves, re-parenting, scale, rotation and edge pinning.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/Transform.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;

namespace {

// One rect under the canvas and where it must appear. Anchors are fractions of the parent and the
// pivot a fraction of the rect itself, both with (0, 0) at the bottom left. For BottomLeftDesign
// the lower edge is 30 above the screen's bottom, so the top is at 1280 - 30 - 50 = 1200.
struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    // The size is added to the span between the anchors. In MarginsDesign the anchors span all 720
    // across, so -40 leaves 680, and the centred pivot splits the margin into 20 on each side.
    // Where the anchors coincide on an axis, the size is the real extent.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expectedOnScreen;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class UiLayout : public ::testing::TestWithParam<LayoutCase> {};

// CentredTall shows the whole sum: the canvas centre is (360, 780), and the position moves the
// rect's centre to (410, 680) from the bottom, which is 880 from the top. Half the size off gives
// a corner at (310, 830), and times 1.5 that is (465, 1245).
TEST_P(UiLayout, PlacesTheRectOnTheScreen) {
    const LayoutCase& c = GetParam();
    UiScene ui(c.screenWidth, c.screenHeight);
    RectTransform& rt =
        ui.MakeRect("piece", nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    ExpectRectNear(rt.screenRect(), c.expectedOnScreen);
    // Placing the rect must leave the stored position alone: it stays in design pixels even where
    // the canvas is scaled.
    EXPECT_EQ(rt.anchoredPosition(), c.position);
}

// 720 × 1280 is the design area at scale 1; 1080 × 2340 scales by 1.5 and the canvas grows to
// 720 × 1560 design pixels, so edge-anchored pieces still reach the screen's edges.
INSTANTIATE_TEST_SUITE_P(DesignAndTallScreen, UiLayout,
                         ::testing::Values(LayoutCase{"FullStretchDesign",
                                                      720,
                                                      1280,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 720, 1280}},
                                           LayoutCase{"FullStretchTall",
                                                      1080,
                                                      2340,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 1080, 2340}},
                                           LayoutCase{"TopBarDesign",
                                                      720,
                                                      1280,
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 113},
                                                      {0, 0, 720, 113}},
                                           LayoutCase{"TopBarTall",
                                                      1080,
                                                      2340,
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 113},
                                                      {0, 0, 1080, 169.5f}},
                                           LayoutCase{"TopBarSlidOutTall",
                                                      1080,
                                                      2340,
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 113},
                                                      {0, 113},
                                                      {0, -169.5f, 1080, 169.5f}},
                                           LayoutCase{"CentredDesign",
                                                      720,
                                                      1280,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {50, -100},
                                                      {200, 100},
                                                      {310, 690, 200, 100}},
                                           LayoutCase{"CentredTall",
                                                      1080,
                                                      2340,
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {50, -100},
                                                      {200, 100},
                                                      {465, 1245, 300, 150}},
                                           LayoutCase{"BottomLeftDesign",
                                                      720,
                                                      1280,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {20, 30},
                                                      {100, 50},
                                                      {20, 1200, 100, 50}},
                                           LayoutCase{"BottomLeftTall",
                                                      1080,
                                                      2340,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {20, 30},
                                                      {100, 50},
                                                      {30, 2220, 150, 75}},
                                           LayoutCase{"MarginsDesign",
                                                      720,
                                                      1280,
                                                      {0, 0.5f},
                                                      {1, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, 80},
                                                      {20, 600, 680, 80}},
                                           LayoutCase{"MarginsTall",
                                                      1080,
                                                      2340,
                                                      {0, 0.5f},
                                                      {1, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, 80},
                                                      {30, 1110, 1020, 120}},
                                           LayoutCase{"BottomRightPivotTall",
                                                      1080,
                                                      2340,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-10, 10},
                                                      {60, 60},
                                                      {975, 2235, 90, 90}},
                                           LayoutCase{"WideScreenGrowsSideways",
                                                      1600,
                                                      1280,
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 1600, 1280}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

// The scale is the smaller of the two ratios: 1080 / 720 = 1.5 against 2340 / 1280, about 1.83.
// The larger one would push part of the design's width off the screen. The spare height goes to
// the canvas: 2340 / 1.5 = 1560.
TEST(UiLayoutCanvas, ScalesUniformlyToFitTheScreen) {
    UiScene ui(1080, 2340);
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(ui.canvas->size().x, 720.0f);
    EXPECT_FLOAT_EQ(ui.canvas->size().y, 1560.0f);
}

TEST(UiLayoutNesting, ChildAnchorsFollowTheParentRectAndItsResizing) {
    UiScene ui;
    // A 400 × 200 panel hanging from the top left corner, pivot at its top left.
    RectTransform& panel =
        ui.MakeRect("panel", nullptr, {0, 1}, {0, 1}, {40, -60}, {400, 200}, {0, 1});
    RectTransform& bottom =
        ui.MakeRect("bottom", &panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {20, 20});
    RectTransform& fill =
        ui.MakeRect("fill", &panel.transform(), {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    // The panel covers x 40 to 440 and y 60 to 260 on the screen. The middle of its lower edge is
    // (240, 260), 10 up puts the child's centre at (240, 250), and half of 20 off each way gives
    // (230, 240). The fill loses 10 per side.
    ExpectRectNear(bottom.screenRect(), {230, 240, 20, 20});
    ExpectRectNear(fill.screenRect(), {50, 70, 380, 180});

    // The panel grows right and down from its top left pivot, so the middle of its lower edge
    // moves to (340, 360). The test asks for no layout here, so the children must have followed by
    // the time they are read.
    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(bottom.anchoredPosition(), (Vector2{0, 10}));
    ExpectRectNear(bottom.screenRect(), {330, 340, 20, 20});
    ExpectRectNear(fill.screenRect(), {50, 70, 580, 280});
}

TEST(UiLayoutTransform, DirectMovesOfTheTransformBecomeTheAnchoredPosition) {
    UiScene ui;
    RectTransform& button =
        ui.MakeRect("button", nullptr, {0.5f, 0}, {0.5f, 0}, {0, 200}, {100, 100});
    // A press animation moves the picture 5 units down through its transform.
    Vector3 p = button.transform().localPosition();
    // Moves the transform without touching the layout values. The anchored position has to take up
    // the difference, 200 - 5 = 195, or the next layout would undo the move.
    button.transform().SetLocalPosition({p.x, p.y - 5.0f, p.z});
    EXPECT_EQ(button.anchoredPosition(), (Vector2{0, 195}));

    // A new screen size keeps the anchored position and moves the transform with the anchors.
    Screen::SetSize(1080, 2340);
    ui.canvas->UpdateLayout();
    EXPECT_EQ(button.anchoredPosition(), (Vector2{0, 195}));
    // The local position is counted from the canvas's centre. The canvas is now 1560 tall, so its
    // lower edge, where the anchor sits, is at -780, and the button is 195 above it.
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, -780.0f + 195.0f);
}

TEST(UiLayoutTransform, AMoveRightAfterReParentingIsMeasuredAgainstTheNewParent) {
    UiScene ui;
    RectTransform& left = ui.MakeRect("left", nullptr, {0, 0.5f}, {0, 0.5f}, {150, 0}, {300, 100});
    RectTransform& right =
        ui.MakeRect("right", nullptr, {1, 0.5f}, {1, 0.5f}, {-150, 0}, {200, 200});
    RectTransform& frame =
        ui.MakeRect("frame", &left.transform(), {0, 0}, {0, 0}, {20, 30}, {50, 50});
    // The shop's selection frame: moved under another item, then put at its centre directly.
    frame.transform().SetParent(&right.transform(), false);
    // The test asks for no layout between the change of parent and this move, so a size remembered
    // from the old parent would show: in the 300 × 100 rect the centre is (150, 50) from the
    // corner, not (100, 100).
    frame.transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(frame.anchoredPosition(), (Vector2{100, 100}));
    // This goes the other way, from anchored position to transform, and must land on the same
    // spot, or the frame would jump at the next layout.
    frame.ApplyLayout();
    EXPECT_EQ(frame.anchoredPosition(), (Vector2{100, 100}));
    // Its bottom left anchor is the new parent's bottom left corner, 100 from its centre.
    EXPECT_EQ(frame.transform().localPosition().XY(), (Vector2{0, 0}));
}

TEST(UiLayoutTransform, ScaleAndRotationTurnTheRectAboutItsPivot) {
    UiScene ui;
    RectTransform& rt =
        ui.MakeRect("zoomed", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rt.transform().SetLocalScale({0.5f, 0.5f, 1});
    // With the pivot in the middle the centre stays at (360, 640), so half scale gives a corner at
    // (360 - 50, 640 - 25).
    ExpectRectNear(rt.screenRect(), {310, 615, 100, 50});

    rt.transform().SetLocalScale({1, 1, 1});
    rt.transform().SetLocalEulerAngles({0, 0, 90});
    // The scale is back at 1, so only the turn counts: width and height swap and the bounds start
    // at (360 - 50, 640 - 100). The wider tolerance leaves room for rounding in the rotation.
    ExpectRectNear(rt.screenRect(), {310, 540, 100, 200}, 0.05f);
    Vector2 corners[4];
    // Corner 0 starts at (-100, -50) from the pivot and turns to (50, -100), which is (360 + 50,
    // 640 + 100) on the screen. The bounds alone could not tell this turn from one in the other
    // direction.
    ASSERT_TRUE(rt.GetScreenCorners(corners));
    // The rect's bottom left corner turns a quarter counter-clockwise to the screen's bottom right.
    EXPECT_NEAR(corners[0].x, 410.0f, 0.05f);
    EXPECT_NEAR(corners[0].y, 740.0f, 0.05f);
}

TEST(UiLayoutEdges, InsetAndSizeFromParentEdgePinsToThatEdge) {
    UiScene ui;
    struct EdgeCase {
        RectTransform::Edge edge;
        Rect expected;
    };
    const EdgeCase cases[] = {
        {RectTransform::Edge::Top, {310, 20, 100, 30}},
        {RectTransform::Edge::Bottom, {310, 1230, 100, 30}},
        {RectTransform::Edge::Left, {20, 590, 30, 100}},
        {RectTransform::Edge::Right, {670, 590, 30, 100}},
    };
    for (const EdgeCase& c : cases) {
        RectTransform& rt =
            ui.MakeRect("pinned", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        // The inset counts inwards from the edge, and the size replaces the extent on that axis
        // only. Bottom gives a top of 1280 - 20 - 30 = 1230 and Right a left of 720 - 20 - 30 =
        // 670, while the other axis stays centred at 100.
        rt.SetInsetAndSizeFromParentEdge(c.edge, 20, 30);
        ExpectRectNear(rt.screenRect(), c.expected);
    }
}

}  // namespace
