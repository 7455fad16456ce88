/*
 * Checks how a UIRow places its children along the horizontal axis. Each test builds a row with
 * fixed-size children, calls Arrange by hand after a change and reads positions or widths straight
 * away, without stepping frames. The expected numbers follow from the total width of the active
 * children and the gaps between them, centred on zero.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UiTestSupport.h"
#include "ui/UIRow.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;

TEST(UIRow, CentresItsActiveChildrenAndClosesUpWhenOneHides) {
    UiScene ui;
    RectTransform& row =
        ui.MakeRect("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    UIRow& layout = row.gameObject().AddComponent<UIRow>();
    layout.spacing = 10;
    RectTransform& a =
        ui.MakeRect("A", &row.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {100, 50});
    RectTransform& b =
        ui.MakeRect("B", &row.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, {0, 0.5f});
    RectTransform& c =
        ui.MakeRect("C", &row.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
    layout.Arrange();
    // 100 + 10 + 50 + 10 + 200 = 370 wide, from -185: each pivot at its share.
    EXPECT_EQ(a.anchoredPosition(), (Vector2{-135, 5}));  // the height is the child's own
    EXPECT_EQ(b.anchoredPosition().x, -75.0f);            // a left pivot sits at its left edge
    EXPECT_EQ(c.anchoredPosition().x, 85.0f);

    a.gameObject().SetActive(false);
    layout.Arrange();
    // With A hidden the row is 50 + 10 + 200 = 260 wide and starts at -130. B's left pivot sits
    // there, and C spans -70 to 130 with its centre at 30.
    EXPECT_EQ(b.anchoredPosition().x, -130.0f);
    EXPECT_EQ(c.anchoredPosition().x, 30.0f);
    b.gameObject().SetActive(false);
    layout.Arrange();
    // A lone child has no gap beside it, so it lands exactly in the middle.
    EXPECT_EQ(c.anchoredPosition().x, 0.0f);
}

TEST(UIRow, AChildWithTextIsAsWideAsItsText) {
    UiScene ui;
    RectTransform& row =
        ui.MakeRect("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    UIRow& layout = row.gameObject().AddComponent<UIRow>();
    RectTransform& count =
        ui.MakeRect("Count", &row.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 70});
    Text& text = count.gameObject().AddComponent<Text>();
    text.SetFontSize(48);
    text.SetText("7");
    layout.Arrange();
    const float narrow = count.rect().width;
    EXPECT_FLOAT_EQ(narrow, text.preferredWidth());
    text.SetText("77777");
    layout.Arrange();
    EXPECT_GT(count.rect().width, narrow * 3);
    // With fitting off, Arrange leaves the width alone, so the 100 set by hand survives although
    // the text is still five digits long.
    layout.fitText = false;
    count.SetSizeDelta({100, 70});
    layout.Arrange();
    EXPECT_EQ(count.rect().width, 100.0f);
}
