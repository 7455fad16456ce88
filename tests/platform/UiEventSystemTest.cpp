/*
 * Feeds pointer events into a small UI and checks which objects receive which calls, and in which
 * order. ui.Pointer queues events, ui.Frame routes them, and PointerLog components write the calls
 * into one shared list, which a test compares with the full sequence it expects.
 * EventSystem::Press is the other way in: it delivers a scripted press at once, without a frame.
 * Screen positions have y running down, while anchored positions have y running up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/PointerHandler.h"
#include "platform/RectMask.h"
#include "platform/Scene.h"

using namespace hoopfall::platform;
using namespace hoopfall::platform::uitest;
using Kind = PointerEvent::Kind;

namespace {

/// Writes "name:Event" for every pointer event it receives.
struct PointerLog : Component, PointerHandler {
    // sink is kept by pointer, so it must outlive the calls. Enter and Exit are recorded only on
    // request, because otherwise a plain tap would add them to the expected lists.
    PointerLog(std::vector<std::string>& sink, bool withHover = false)
        : log(&sink), hover(withHover) {}
    void Add(const char* event) { log->push_back(gameObject().name() + ":" + event); }
    void OnPointerDown(const PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Add("EndDrag"); }
    void OnDrop(const PointerEventData&) override { Add("Drop"); }
    void OnPointerEnter(const PointerEventData&) override {
        if (hover) Add("Enter");
    }
    void OnPointerExit(const PointerEventData&) override {
        if (hover) Add("Exit");
    }
    std::vector<std::string>* log;
    bool hover;
};

/// The game's layout in miniature: a transparent play area under everything, a screen group
/// holding a 200 × 100 button A at the centre and a button B overlapping A's right half.
///   A spans screen x 260..460, B spans 360..560, both y 590..690.
class UiEvents : public ::testing::Test {
  protected:
    // Creation order is stacking order here: later siblings lie on top, so play is hit last and B
    // wins over A where they overlap. screen has no graphic to be hit; it carries the group that
    // the two buttons share.
    void SetUp() override {
        play = &ui.MakeRect("play", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
        play->AddComponent<Image>().SetColor(Color::Clear());
        play->AddComponent<PointerLog>(log);
        screen = &ui.MakeRect("screen", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
        group = &screen->AddComponent<CanvasGroup>();
        a = &ui.Box("A", &screen->transform(), {0, 0}, {200, 100}).gameObject();
        a->AddComponent<PointerLog>(log);
        b = &ui.Box("B", &screen->transform(), {100, 0}, {200, 100}).gameObject();
        b->AddComponent<PointerLog>(log);
    }

    // Down and Up are routed in the same frame, so a click must not depend on a frame passing
    // between them.
    void Tap(Vector2 at) {
        ui.Pointer(Kind::Down, at);
        ui.Pointer(Kind::Up, at);
        ui.Frame();
    }

    UiScene ui;
    std::vector<std::string> log;
    GameObject* play = nullptr;
    GameObject* screen = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

// x 410 lies in both buttons and x 300 in A alone; the third point misses both and falls through
// to play.
const Vector2 kOverlap{410, 640};
const Vector2 kOnlyA{300, 640};
const Vector2 kNothing{100, 100};

using Events = std::vector<std::string>;

TEST_F(UiEvents, TheTopmostTargetTakesThePressAndThePlayAreaTakesTheRest) {
    struct Case {
        Vector2 at;
        const char* owner;
    };
    // The last point is the bottom left pixel of the 1280 px high screen, which a play area even
    // slightly too short would miss.
    for (Case c : {Case{kOverlap, "B"}, Case{kOnlyA, "A"}, Case{kNothing, "play"},
                   Case{{0, 1279}, "play"}}) {
        log.clear();
        Tap(c.at);
        std::string o = c.owner;
        EXPECT_EQ(log, (Events{o + ":Down", o + ":Up", o + ":Click"}))
            << "at " << c.at.x << "," << c.at.y;
    }
    // Routing has to empty the queue, or the same events would be there again for the next frame.
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(UiEvents, TheTransparentPlayAreaCoversATallScreenEdgeToEdge) {
    // The scene was set up before this change, so taps near the new edges land only if the
    // stretched rects follow the new size.
    Screen::SetSize(1080, 2340);
    for (Vector2 at : {Vector2{2, 2}, Vector2{1078, 2338}, Vector2{540, 5}}) {
        log.clear();
        Tap(at);
        EXPECT_EQ(log, (Events{"play:Down", "play:Up", "play:Click"}));
    }
}

TEST_F(UiEvents, AGroupThatDoesNotBlockRaycastsLetsThePressThroughToThePlayArea) {
    group->SetBlocksRaycasts(false);
    Tap(kOverlap);
    EXPECT_EQ(log, (Events{"play:Down", "play:Up", "play:Click"}));
}

TEST_F(UiEvents, ANonInteractableGroupSwallowsPressesWithoutDeliveringThem) {
    group->SetInteractable(false);
    Tap(kOverlap);
    // play isn't reached either: B still stops the press but gets no call. With blocksRaycasts
    // off, as in the test above, the press would go through instead.
    EXPECT_TRUE(log.empty());
}

TEST_F(UiEvents, TargetsThatAreOffAreSkippedSoTheOneBelowTakesThePress) {
    struct Case {
        const char* name;
        void (*switchOff)(GameObject& b);
    };
    const Case cases[] = {
        {"inactive", [](GameObject& o) { o.SetActive(false); }},
        {"graphic disabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
        {"not a raycast target",
         [](GameObject& o) { o.GetComponent<Image>()->SetRaycastTarget(false); }},
        {"scaled to nothing",
         [](GameObject& o) {
             o.transform().SetLocalScale({0, 0, 1});
         }},
        {"moved away",
         [](GameObject& o) {
             // Moves B 400 away from the centre row. It reaches only 50 to either side of its own
             // centre, so y 640 misses it.
             o.GetComponent<RectTransform>()->SetAnchoredPosition({0, 400});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The cases share one B, so each starts by undoing them all. A setting left over from the
        // last case would let the next one pass for the wrong reason.
        b->SetActive(true);
        b->GetComponent<Image>()->SetEnabled(true);
        b->GetComponent<Image>()->SetRaycastTarget(true);
        b->transform().SetLocalScale({1, 1, 1});
        b->GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
        c.switchOff(*b);
        Tap(kOverlap);
        EXPECT_EQ(log, (Events{"A:Down", "A:Up", "A:Click"}));
    }
}

TEST_F(UiEvents, AnInvisibleTargetStillTakesPresses) {
    // Zero alpha, in the tint or in the group, stops drawing but not hitting. The clear play area
    // depends on the same rule.
    b->GetComponent<Image>()->SetColor(Color::Clear());
    group->SetAlpha(0.0f);
    Tap(kOverlap);
    EXPECT_EQ(log, (Events{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(UiEvents, ClickComesOnlyWhenTheUpIsOverTheHandlerThatGotTheDown) {
    ui.Pointer(Kind::Down, kOnlyA);
    // x 500 is past A's right edge at 460 and inside B. It is also 200 px from the press, so the
    // move begins a drag.
    ui.Pointer(Kind::Move, {500, 640});
    ui.Pointer(Kind::Up, {500, 640});
    ui.Frame();
    // B gets the Drop but no Up, and A's EndDrag comes after that Drop, so a drop target runs
    // before the dragged object hears that the drag is over.
    EXPECT_EQ(log, (Events{"A:Down", "A:BeginDrag", "A:Drag", "A:Up", "B:Drop", "A:EndDrag"}));

    log.clear();
    // Dragged away and back: still a click, after the drag's events.
    ui.Pointer(Kind::Down, kOnlyA);
    ui.Pointer(Kind::Move, {100, 640});
    ui.Pointer(Kind::Up, kOnlyA);
    ui.Frame();
    EXPECT_EQ(
        log, (Events{"A:Down", "A:BeginDrag", "A:Drag", "A:Up", "A:Click", "A:Drop", "A:EndDrag"}));
}

TEST_F(UiEvents, DragsBeginPastTheThresholdAndStayWithThePressedHandler) {
    ui.Pointer(Kind::Down, kOnlyA);
    ui.Pointer(Kind::Move, kOnlyA + Vector2{6, 8});  // exactly 10 px: not yet a drag
    ui.Frame();
    EXPECT_EQ(log, (Events{"A:Down"}));
    ASSERT_NE(ui.events.pointer(0), nullptr);
    EXPECT_FALSE(ui.events.pointer(0)->dragging);

    // Distance counts from the press point: this is 11 px from it but less than 7 px from the last
    // move. BeginDrag and the first Drag both come from this one move.
    ui.Pointer(Kind::Move, kOnlyA + Vector2{0, 11});
    ui.Pointer(Kind::Move, kOverlap);
    ui.Pointer(Kind::Move, kNothing);
    ui.Frame();
    EXPECT_EQ(log, (Events{"A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Drag"}));
    const PointerEventData& p = *ui.events.pointer(0);
    EXPECT_EQ(p.pressPosition, kOnlyA);
    EXPECT_EQ(p.position, kNothing);
    // The delta covers the last move alone: (100, 100) - (410, 640) = (-310, -540). pointerPress
    // stays on A although the pointer is over play by now.
    EXPECT_EQ(p.delta, kNothing - kOverlap);
    EXPECT_EQ(p.pointerPress, a);
    EXPECT_EQ(p.pointerEnter, play);
}

TEST_F(UiEvents, HoverEntersAndExitsAsThePointerMoves) {
    for (GameObject* o : {play, a, b}) o->GetComponent<PointerLog>()->hover = true;
    ui.Pointer(Kind::Move, kOnlyA);
    ui.Pointer(Kind::Move, kOverlap);
    ui.Pointer(Kind::Down, kOverlap);
    ui.Pointer(Kind::Up, kOverlap);
    ui.Frame();
    // The last Exit comes from the Up, which ends the pointer, and not from a move. play gets
    // nothing, as the pointer was never over it.
    EXPECT_EQ(log, (Events{"A:Enter", "A:Exit", "B:Enter", "B:Down", "B:Up", "B:Click", "B:Exit"}));
}

TEST_F(UiEvents, EventsBubbleToTheNearestAncestorWithAHandler) {
    // Centred at x 300, the label spans 280..320 and stays clear of B. It has an image to be hit
    // but no handler, so the press climbs to A.
    GameObject& label = ui.Box("label", &a->transform(), {-60, 0}, {40, 40}).gameObject();
    Tap(ui.events.ScreenCenterOf(*label.GetComponent<RectTransform>()));
    EXPECT_EQ(log, (Events{"A:Down", "A:Up", "A:Click"}));
}

TEST_F(UiEvents, AHigherCanvasTakesPressesFirstWhateverTheCreationOrder) {
    ui.canvas->SetSortingOrder(5);
    // Made after the main canvas, so creation order alone would put it on top.
    Canvas& low = ui.engine.scene().CreateObject("LowCanvas").AddComponent<Canvas>();
    low.SetSortingOrder(0);
    // Covers the whole design screen, so it competes with A for the tapped point.
    GameObject& under = ui.Box("under", &low.transform(), {0, 0}, {720, 1280}).gameObject();
    under.AddComponent<PointerLog>(log);
    Tap(kOnlyA);
    EXPECT_EQ(log, (Events{"A:Down", "A:Up", "A:Click"}));

    log.clear();
    low.SetSortingOrder(10);
    Tap(kOnlyA);
    EXPECT_EQ(log, (Events{"under:Down", "under:Up", "under:Click"}));
}

TEST_F(UiEvents, AMaskHidesItsChildrenFromPressesOutsideItsRect) {
    // A 200 × 100 viewport at the top of the screen; its item hangs below it, out of view.
    RectTransform& viewport =
        ui.MakeRect("viewport", nullptr, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});
    viewport.gameObject().AddComponent<RectMask>();
    // The item's centre is 100 below the viewport's centre, and the mask ends 50 below it, so the
    // first tap lands outside the mask.
    GameObject& item = ui.Box("item", &viewport.transform(), {0, -100}, {200, 100}).gameObject();
    item.AddComponent<PointerLog>(log);
    Tap(ui.events.ScreenCenterOf(*item.GetComponent<RectTransform>()));
    EXPECT_EQ(log, (Events{"play:Down", "play:Up", "play:Click"}));

    log.clear();
    item.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    Tap(ui.events.ScreenCenterOf(*item.GetComponent<RectTransform>()));
    EXPECT_EQ(log, (Events{"item:Down", "item:Up", "item:Click"}));
}

TEST_F(UiEvents, PressDeliversDownUpAndClickAtTheControlsCentre) {
    ui.events.Press(*b);
    EXPECT_EQ(log, (Events{"B:Down", "B:Up", "B:Click"}));
    // The scripted pointer must be gone once Press returns, or the next Press would find one still
    // held down.
    EXPECT_EQ(ui.events.pointer(EventSystem::kScriptedPointerId), nullptr);
}

TEST_F(UiEvents, PressFindsAControlRightAfterTheScreenChangedSize) {
    // No frame runs between the resize and the press, so Press can't rely on rects from an earlier
    // layout.
    Screen::SetSize(1080, 2340);
    ui.events.Press(*b);
    EXPECT_EQ(log, (Events{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(UiEvents, PressGoesThroughTheSameRoutingAsAFinger) {
    // Log is shared state, so it is emptied before lines are counted, and its echo is turned back
    // on at the end.
    Log::SetEcho(false);
    Log::Clear();
    // B lies over A's centre, so B takes the scripted press on A.
    ui.events.Press(*a);
    // A's centre is x 360, exactly B's left edge, so a point on that edge counts as inside.
    EXPECT_EQ(log, (Events{"B:Down", "B:Up", "B:Click"}));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("press on A reached B"), std::string::npos);

    log.clear();
    Log::Clear();
    a->SetActive(false);
    ui.events.Press(*a);
    // An inactive control gets one log line and no events. B covers the same point but isn't
    // pressed in its place.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Log::Lines().size(), 1u);
    Log::Clear();
    Log::SetEcho(true);
}

TEST_F(UiEvents, APressedObjectDestroyedMidPressIsForgotten) {
    ui.Pointer(Kind::Down, kOnlyA);
    ui.Pointer(Kind::Move, kOnlyA + Vector2{0, 30});
    ui.Frame();
    // a dangles from here on, so the test no longer touches it.
    ui.engine.scene().DestroyImmediate(*a);
    ui.Pointer(Kind::Move, kOnlyA);
    ui.Pointer(Kind::Up, kOnlyA);
    ui.Frame();
    // A gets no Up, Click or EndDrag once it is gone. The drag still counts, so the object now
    // under the pointer gets the Drop, but no Click, because it never had the Down.
    EXPECT_EQ(log, (Events{"A:Down", "A:BeginDrag", "A:Drag", "play:Drop"}));
    EXPECT_EQ(ui.events.pointer(0), nullptr);
}

TEST_F(UiEvents, PointersAreRoutedIndependently) {
    ui.Pointer(Kind::Down, kOnlyA, 1);
    ui.Pointer(Kind::Down, kNothing, 2);
    ui.Pointer(Kind::Up, kNothing, 1);
    ui.Pointer(Kind::Up, kNothing, 2);
    ui.Frame();
    // Pointer 1 goes up away from A, so there is no click; it got there without a Move, so no drag
    // began either. Pointer 2 goes up where it went down and clicks.
    EXPECT_EQ(log, (Events{"A:Down", "play:Down", "A:Up", "play:Up", "play:Click"}));
}

}  // namespace
