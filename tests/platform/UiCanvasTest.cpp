/*
 * Draws small canvases into a RecordingPainter and checks what comes out: the order of the calls,
 * their vertex colours and clip rectangles, and also which canvases are registered. A test builds
 * a UiScene, changes it, calls DrawLayer directly and reads the recorded calls. The painter keeps
 * adding to its list, so a test that draws again clears calls first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.h"
#include "platform/CanvasGroup.h"
#include "platform/RectMask.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;

namespace {

// Each image gets a distinct red value, so a draw call tells which image it came from.
Image& Tagged(UiScene& ui, const char* name, Transform* parent, float tag) {
    Image& image = ui.Box(name, parent, {0, 0}, {100, 100});
    image.SetColor({tag, 1, 1, 1});
    return image;
}

// Reads one vertex per call, which is enough because a tagged image has a single colour. The tags
// must come back as the very floats that went in, since the tests compare them exactly.
std::vector<float> DrawnTags(const RecordingPainter& painter) {
    std::vector<float> tags;
    for (const DrawCall& call : painter.calls) tags.push_back(call.vertices[0].color.r);
    return tags;
}

TEST(UiCanvasDraw, ParentsBeforeChildrenSiblingsInOrderSkippingWhatIsOff) {
    UiScene ui;
    Image& first = Tagged(ui, "first", nullptr, 0.1f);
    Tagged(ui, "firstChild", &first.transform(), 0.2f);
    Image& second = Tagged(ui, "second", nullptr, 0.3f);
    Tagged(ui, "secondChild", &second.transform(), 0.4f);
    Image& third = Tagged(ui, "third", nullptr, 0.5f);
    Tagged(ui, "thirdChild", &third.transform(), 0.6f);

    RecordingPainter painter;
    ui.canvas->DrawLayer(painter);
    EXPECT_EQ(DrawnTags(painter), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));

    // A disabled graphic hides itself only; an inactive object hides its subtree.
    second.SetEnabled(false);
    third.gameObject().SetActive(false);
    painter.calls.clear();
    ui.canvas->DrawLayer(painter);
    // 0.3 is missing but its child 0.4 stays, while 0.5 and its child 0.6 both go.
    EXPECT_EQ(DrawnTags(painter), (std::vector<float>{0.1f, 0.2f, 0.4f}));

    ui.canvas->SetEnabled(false);
    painter.calls.clear();
    ui.canvas->DrawLayer(painter);
    EXPECT_TRUE(painter.calls.empty());
}

TEST(UiCanvasDraw, GroupAlphaMultipliesIntoTheVertexColours) {
    UiScene ui;
    // outer and inner carry a group but no graphic, so only the two images below produce draw
    // calls.
    GameObject& outer = ui.MakeRect("outer", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    GameObject& inner =
        ui.MakeRect("inner", &outer.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = ui.Box("image", &inner.transform(), {0, 0}, {100, 100});
    image.SetColor({1, 1, 1, 0.8f});
    ui.Box("beside", &outer.transform(), {0, 0}, {100, 100});

    RecordingPainter painter;
    ui.canvas->DrawLayer(painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    // 0.8 from the image times 0.5 from each of the two groups is 0.2. The image beside the inner
    // group is faded by the outer one alone: 1 × 0.5.
    for (const Vertex2D& v : painter.calls[0].vertices) EXPECT_FLOAT_EQ(v.color.a, 0.2f);
    for (const Vertex2D& v : painter.calls[1].vertices) EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    EXPECT_EQ(image.color().a, 0.8f);  // the tint itself is left alone

    // A faded-out group draws nothing; a disabled group has no effect.
    outerGroup.SetAlpha(0.0f);
    painter.calls.clear();
    ui.canvas->DrawLayer(painter);
    EXPECT_TRUE(painter.calls.empty());
    outerGroup.SetEnabled(false);
    painter.calls.clear();
    ui.canvas->DrawLayer(painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    // With the outer group off nothing fades this image any more; the inner group's 0.5 doesn't
    // apply to a sibling.
    EXPECT_FLOAT_EQ(painter.calls[1].vertices[0].color.a, 1.0f);
}

TEST(UiCanvasDraw, AMaskClipsItsChildrenOnly) {
    UiScene ui;
    Image& viewport = Tagged(ui, "viewport", nullptr, 0.1f);
    viewport.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    viewport.gameObject().AddComponent<RectMask>();
    Tagged(ui, "item", &viewport.transform(), 0.2f);
    Tagged(ui, "after", nullptr, 0.3f);

    RecordingPainter painter;
    ui.canvas->DrawLayer(painter);
    // The viewport's own image is drawn before the push, so its mask doesn't cut it. The clip is
    // its rect on the 720 × 1280 screen: x 360 - 100, y 640 - 50. The pop has to come before the
    // next sibling, or that one would be clipped too.
    EXPECT_EQ(painter.log,
              (std::vector<std::string>{"draw", "push 260 590 200 100", "draw", "pop", "draw"}));
}

TEST(UiCanvasDraw, ACanvasInsideAnotherDrawsOnlyByItself) {
    UiScene ui;
    Image& panel = Tagged(ui, "panel", nullptr, 0.1f);
    GameObject& nested = ui.engine.scene().CreateObject("overlay", &panel.transform());
    // A canvas below another ends the outer one's walk in that branch, so its images aren't drawn
    // twice when both canvases are drawn.
    Canvas& overlay = nested.AddComponent<Canvas>();
    Tagged(ui, "overlayImage", &nested.transform(), 0.2f);

    RecordingPainter painter;
    ui.canvas->DrawLayer(painter);
    EXPECT_EQ(DrawnTags(painter), (std::vector<float>{0.1f}));
    painter.calls.clear();
    overlay.DrawLayer(painter);
    EXPECT_EQ(DrawnTags(painter), (std::vector<float>{0.2f}));
}

TEST(UiCanvasRegistry, EveryCanvasIsListedWhileItExistsWithItsSortingOrderAsLayerOrder) {
    UiScene ui;
    GameObject& object = ui.engine.scene().CreateObject("second");
    Canvas& second = object.AddComponent<Canvas>();
    second.SetSortingOrder(7);
    const RenderLayer& layer = second;
    EXPECT_EQ(layer.layerOrder(), 7);
    EXPECT_NE(std::find(Canvas::all().begin(), Canvas::all().end(), &second), Canvas::all().end());
    // second dangles after this; below, only its address is compared and the object isn't read.
    ui.engine.scene().DestroyImmediate(object);
    EXPECT_EQ(std::find(Canvas::all().begin(), Canvas::all().end(), &second), Canvas::all().end());
    EXPECT_EQ(std::count(Canvas::all().begin(), Canvas::all().end(), ui.canvas), 1);
}

TEST(UiCanvasDraw, AScreenWithoutSizeDrawsNothing) {
    UiScene ui(0, 0);
    Tagged(ui, "image", nullptr, 0.1f);
    RecordingPainter painter;
    // With a width and height of zero the image gives no call at all, rather than one with an
    // empty shape.
    ui.canvas->DrawLayer(painter);
    EXPECT_TRUE(painter.calls.empty());
}

}  // namespace
