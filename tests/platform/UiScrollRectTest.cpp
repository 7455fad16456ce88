/*
 * Drives a scrolling list with simulated pointer events and frames of 1/60 second, and reads the
 * result from the content's anchored y. Each test builds a ListScene with the movement type it
 * needs, drags, and then lets frames pass to see clamping, spring-back or a fling. Pointer events
 * are pushed first and a frame is run after them.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;
using Kind = PointerEvent::Kind;

namespace {

// A 400 × 400 viewport at the screen centre (y 440..840) holding a 1000 design pixel tall list
// pinned to its top: it scrolls from 0 (top in view) to 600 (bottom in view).
struct ListScene {
    explicit ListScene(ScrollRect::MovementType movement) {
        RectTransform& view =
            ui.MakeRect("list", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        view.gameObject().AddComponent<Image>().SetColor(Color::Clear());
        view.gameObject().AddComponent<RectMask>();
        // Anchored and pivoted at the view's top edge, so its anchored y is the scroll offset
        // itself.
        content = &ui.MakeRect("content", &view.transform(), {0, 1}, {1, 1}, {0, 0}, {0, 1000},
                               {0.5f, 1});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetMovementType(movement);
        ui.Frame();
    }
    /// Drags from the viewport's centre by `dy` screen pixels (negative: up) in `steps` frames.
    void Drag(float dy, int steps, bool release = true) {
        Vector2 at{360, 640};
        ui.Pointer(Kind::Down, at);
        for (int i = 1; i <= steps; ++i) {
            // Screen y grows downwards and layout y upwards, so a negative `dy` raises the
            // content: -250 on the pointer becomes +250 in y().
            ui.Pointer(Kind::Move,
                       at + Vector2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
            ui.Frame();
        }
        if (release) {
            ui.Pointer(Kind::Up, at + Vector2{0, dy});
            ui.Frame();
        }
    }
    float y() const { return content->anchoredPosition().y; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ui.Frame();
    }

    UiScene ui;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST(UiScrollRect, TheContentFollowsTheFingerFromThePress) {
    ListScene s(ScrollRect::MovementType::Clamped);
    s.scroll->SetInertia(false);
    s.Drag(-250, 5, false);
    EXPECT_TRUE(s.scroll->dragging());
    EXPECT_FLOAT_EQ(s.y(), 250.0f);
    EXPECT_FLOAT_EQ(s.content->anchoredPosition().x, 0.0f);  // horizontal scrolling is off
    // Released where the drag ended, 640 - 250 = 390, so that the release itself adds no movement.
    s.ui.Pointer(Kind::Up, {360, 390});
    s.Frames(3);
    EXPECT_FALSE(s.scroll->dragging());
    EXPECT_FLOAT_EQ(s.y(), 250.0f);
}

TEST(UiScrollRect, ClampedListsStopAtBothEnds) {
    ListScene s(ScrollRect::MovementType::Clamped);
    s.scroll->SetInertia(false);
    s.Drag(200, 4);
    EXPECT_FLOAT_EQ(s.y(), 0.0f);
    s.Drag(-900, 6);
    EXPECT_FLOAT_EQ(s.y(), 600.0f);
}

TEST(UiScrollRect, ElasticListsGiveWayPastAnEndAndSpringBack) {
    ListScene s(ScrollRect::MovementType::Elastic);
    s.Drag(200, 4, false);
    EXPECT_LT(s.y(), -20.0f);
    EXPECT_GT(s.y(), -200.0f);  // follows the finger less and less past the top
    s.ui.Pointer(Kind::Up, {360, 840});
    // One second of frames for the spring to bring the content back to rest.
    s.Frames(60);
    EXPECT_NEAR(s.y(), 0.0f, 0.5f);
    EXPECT_EQ(s.scroll->velocity(), (Vector2{}));
}

TEST(UiScrollRect, AFlingKeepsGoingAfterReleaseThenStopsInBounds) {
    ListScene s(ScrollRect::MovementType::Elastic);
    s.Drag(-150, 3);
    float released = s.y();
    // The drag covers 50 pixels per frame, roughly 3000 per second, so the bound of 100 is a loose
    // one.
    EXPECT_GT(s.scroll->velocity().y, 100.0f);
    s.Frames(5);
    EXPECT_GT(s.y(), released);
    s.Frames(600);
    EXPECT_EQ(s.scroll->velocity(), (Vector2{}));
    EXPECT_GE(s.y(), -0.01f);
    EXPECT_LE(s.y(), 600.01f);
}

TEST(UiScrollRect, APressStopsAFlingWhereItIs) {
    ListScene s(ScrollRect::MovementType::Elastic);
    s.Drag(-60, 6);
    s.Frames(3);
    s.ui.Pointer(Kind::Down, {360, 640});
    s.ui.Frame();
    float stopped = s.y();
    // The drag alone accounts for 60 at most, so anything beyond it comes from the fling before
    // the press.
    EXPECT_GT(stopped, 60.0f);
    s.Frames(5);
    EXPECT_FLOAT_EQ(s.y(), stopped);
}

TEST(UiScrollRect, NormalizedPositionRunsFromBottomToTop) {
    ListScene s(ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().y, 1.0f);
    s.scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(s.y(), 600.0f);
    s.scroll->SetNormalizedPosition({0, 0.5f});
    // The offset is (1 - normalized y) times the range of 600, so 0.5 gives 300.
    EXPECT_FLOAT_EQ(s.y(), 300.0f);
    EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().y, 0.5f);
}

TEST(UiScrollRect, AListShorterThanItsViewStaysPinned) {
    ListScene s(ScrollRect::MovementType::Elastic);
    // With 300 of content in a view of 400 there is nothing to scroll, so the only resting place
    // is 0.
    s.content->SetSizeDelta({0, 300});
    s.Drag(-200, 4, false);
    EXPECT_GT(s.y(), 0.0f);
    s.ui.Pointer(Kind::Up, {360, 440});
    s.Frames(60);
    EXPECT_NEAR(s.y(), 0.0f, 0.5f);
}

}  // namespace
