/*
 * Checks that a text is rasterized into a texture, drawn as quads through the canvas, and rendered
 * again only when its glyphs would look different. TextScene places a 400 × 100 label in the
 * middle of the screen, and Draw sends the canvas through a RecordingPainter so the tests can look
 * at the vertices and the texture. The texture is read after a Draw.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/Text.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;

namespace {

struct TextScene {
    explicit TextScene(int width = 720, int height = 1280) : ui(width, height) {
        RectTransform& rt =
            ui.MakeRect("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
        text = &rt.gameObject().AddComponent<Text>();
        text->SetText("Best 42");
        text->SetFontSize(40);
    }
    std::vector<DrawCall> Draw() {
        // The painter keeps adding to its list, so without this a second Draw would also return
        // the calls of the first.
        painter.calls.clear();
        ui.canvas->DrawLayer(painter);
        return painter.calls;
    }
    UiScene ui;
    Text* text = nullptr;
    RecordingPainter painter;
};

int OpaquePixels(const Texture& texture) {
    int count = 0;
    // The alpha is in the top eight bits of each pixel; counting only those above 128 leaves out
    // the faint edges of the glyphs.
    for (std::uint32_t p : texture.pixels()) count += (p >> 24) > 128 ? 1 : 0;
    return count;
}

TEST(UiText, RasterizesIntoATextureDrawnAsOneQuadCentredInTheRect) {
    TextScene s;
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    const Texture* texture = s.text->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(calls[0].texture, texture);
    EXPECT_GT(OpaquePixels(*texture), 100);
    EXPECT_EQ(texture->height(), Font::Get(false, 40)->height());

    Rect quad = calls[0].Bounds();
    EXPECT_NEAR(quad.width, texture->width(), 0.01f);
    EXPECT_NEAR(quad.center().x, 360.0f, 1.0f);
    EXPECT_NEAR(quad.center().y, 640.0f, 1.0f);
    // Snapped onto whole pixels so the glyphs stay sharp.
    EXPECT_FLOAT_EQ(quad.x, std::round(quad.x));
    EXPECT_FLOAT_EQ(quad.y, std::round(quad.y));
}

TEST(UiText, RendersAgainOnlyWhenSomethingThatShowsChanges) {
    TextScene s;
    s.Draw();
    const Texture* texture = s.text->texture();
    std::uint64_t version = texture->version();

    s.text->SetText("Best 42");
    // Colour is carried by the vertices, and the text set above is the same as before, so neither
    // may cause a new texture version.
    s.text->SetColor({1, 0, 0, 0.5f});
    s.Draw();
    s.Draw();
    EXPECT_EQ(s.text->texture(), texture);
    EXPECT_EQ(s.text->texture()->version(), version);

    s.text->SetText("Best 43");
    s.Draw();
    EXPECT_NE(s.text->texture()->version(), version);
    version = s.text->texture()->version();

    s.text->SetBold(true);
    s.Draw();
    EXPECT_NE(s.text->texture()->version(), version);
}

TEST(UiText, RasterizesAtTheScreensRealPixelSize) {
    TextScene s(1080, 2340);
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    // 40 design pixels at scale 1.5 is a 60 pixel face, drawn one texel per screen pixel.
    EXPECT_EQ(s.text->texture()->height(), Font::Get(false, 60)->height());
    EXPECT_NEAR(calls[0].Bounds().height, s.text->texture()->height(), 0.01f);

    int before = s.text->texture()->height();
    Screen::SetSize(720, 1280);
    s.Draw();
    EXPECT_LT(s.text->texture()->height(), before);
}

TEST(UiText, AlignmentPlacesTheBlockInTheRect) {
    struct Case {
        Text::Alignment alignment;
        float left, top;  // expected quad corner, -1 where centred
    };
    TextScene s;
    s.Draw();
    const Texture& texture = *s.text->texture();
    float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    // The rect spans x 160 to 560 and y 590 to 690. A block of width w aligned right therefore
    // starts at 560 - w, and one aligned low at 690 - h. The checks allow 1 pixel because the quad
    // is snapped to whole pixels.
    const Case cases[] = {
        {Text::Alignment::UpperLeft, 160, 590},
        {Text::Alignment::MiddleRight, 560 - w, 640 - h / 2},
        {Text::Alignment::LowerCenter, 360 - w / 2, 690 - h},
    };
    for (const Case& c : cases) {
        s.text->SetAlignment(c.alignment);
        auto calls = s.Draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].Bounds().x, c.left, 1.0f);
        EXPECT_NEAR(calls[0].Bounds().y, c.top, 1.0f);
    }
}

TEST(UiText, OutlineAndShadowAreTintedCopiesUnderTheGlyphs) {
    TextScene s;
    s.text->SetColor({1, 1, 1, 0.5f});
    s.text->SetOutline(Color::Black(), 2.0f);
    s.text->SetShadow({0, 0, 1, 1}, {3, -3});
    auto calls = s.Draw();
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<Vertex2D>& v = calls[0].vertices;
    // Four vertices per quad: one shadow, eight outline copies and the glyphs last. The glyph quad
    // therefore starts at index 36, which the offset checks below rely on.
    ASSERT_EQ(v.size(), 4u * (1 + 8 + 1));
    EXPECT_EQ(v[0].color, (Color{0, 0, 1, 0.5f}));  // shadow first, faded with the text
    EXPECT_EQ(v[4].color, (Color{0, 0, 0, 0.5f}));  // then the outline
    EXPECT_EQ(v.back().color, (Color{1, 1, 1, 0.5f}));
    // The shadow sits 3 design pixels right and 3 down of the glyphs.
    EXPECT_NEAR(v[0].position.x - v[36].position.x, 3.0f, 0.01f);
    // The shadow's offset of -3 is in layout direction, where y points up, so on the screen it
    // becomes +3.
    EXPECT_NEAR(v[0].position.y - v[36].position.y, 3.0f, 0.01f);
}

TEST(UiText, PreferredSizeGrowsWithTheTextAndItsLines) {
    TextScene s;
    s.text->SetText("W");
    float one = s.text->preferredWidth();
    s.text->SetText("WWW");
    EXPECT_GT(s.text->preferredWidth(), 2.5f * one);
    float lineHeight = s.text->preferredHeight();
    s.text->SetText("WWW\nW");
    EXPECT_GT(s.text->preferredHeight(), 1.8f * lineHeight);
    s.text->SetText("");
    EXPECT_EQ(s.text->preferredWidth(), 0.0f);
    EXPECT_TRUE(s.Draw().empty());
}

TEST(UiText, AMissingFontLogsOneLineAndDrawsNothing) {
    Log::SetEcho(false);
    Log::Clear();
    // The files are set for the whole process, so this has to come before the scene asks for a
    // font, and the real ones are put back at the end for later tests.
    Font::SetFiles("/nonexistent/Missing.ttf", "/nonexistent/MissingBold.ttf");
    {
        TextScene s;
        EXPECT_TRUE(s.Draw().empty());
        s.text->SetText("again");
        EXPECT_TRUE(s.Draw().empty());
        EXPECT_EQ(s.text->preferredWidth(), 0.0f);
    }
    // Two draws, a changed text and a width query all needed the font, yet the failure may be
    // logged just once.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("/nonexistent/Missing.ttf"), std::string::npos);
    Font::SetFiles(Font::kRegularFile, Font::kBoldFile);
    Log::Clear();
    Log::SetEcho(true);
}

}  // namespace
