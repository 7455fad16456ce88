// The UI canvas drawn by the real renderer: what the player sees of screens and labels.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Text.h"

using namespace hoopfall::platform;

TEST(RenderCanvas, ATextLabelAndAPanelReachTheScreen) {
    auto renderer = Renderer::CreateHeadless(180, 320);  // a quarter of the design size
    ASSERT_NE(renderer, nullptr);
    Engine engine;
    GameObject& root = engine.scene().CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    renderer->AddLayer(canvas);

    GameObject& panel = engine.scene().CreateObject("Panel", &root.transform());
    RectTransform& panelRect = RectTransform::Require(panel);
    panelRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panelRect.SetPivot({0.5f, 0.0f});
    panelRect.SetSizeDelta({400, 200});
    panel.AddComponent<Image>().SetColor(Color(0, 0, 1, 1));

    GameObject& label = engine.scene().CreateObject("Label", &root.transform());
    RectTransform& labelRect = RectTransform::Require(label);
    labelRect.SetAnchors({0, 1}, {1, 1});
    labelRect.SetPivot({0.5f, 1.0f});
    labelRect.SetSizeDelta({0, 200});
    auto& text = label.AddComponent<Text>();
    text.SetText("88");
    text.SetFontSize(160);
    text.SetColor(Color(1, 1, 1, 1));

    renderer->DrawFrame();
    // The panel: 400 × 200 design pixels centred on the bottom edge, 100 × 50 screen pixels.
    EXPECT_GT(renderer->ReadPixel(90, 300).b, 0.9f);
    EXPECT_GT(renderer->ReadPixel(45, 275).b, 0.9f);
    EXPECT_LT(renderer->ReadPixel(35, 300).b, 0.5f);
    EXPECT_LT(renderer->ReadPixel(90, 265).b, 0.5f);
    // The label: white glyph pixels in the top band, none below it.
    int lit = 0, litBelow = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 180; ++x) {
            const Color c = renderer->ReadPixel(x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) (y < 50 ? lit : litBelow)++;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litBelow, 0);
}
