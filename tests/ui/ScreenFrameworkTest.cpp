/*
 * Checks the screens, buttons and switches of the interface in a small scene, without starting the
 * whole game. ScreenScene supplies the tween system and the controller, and its helpers make
 * full-screen targets, so a pointer event at any point on the canvas reaches the control under
 * test. Tests send pointer events or call Show and Hide, step frames so that tweens can run, and
 * compare ids, callbacks, colours and positions. The pause test also depends on setting up the
 * controller's images before the first frame, since that is when its fades begin.
 */
#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/UiTestSupport.h"
#include "stage/GlobalManager.h"
#include "ui/UIBaseScreen.h"
#include "ui/UIController.h"
#include "ui/UISimpleButton.h"
#include "ui/UIToggleSpriteSwap.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using Kind = PointerEvent::Kind;

namespace {

/// A canvas with tweens, a UIController and screens made on demand; the tutorial counts as done
/// so the controller's start-up only fades its cover.
struct ScreenScene : uitest::UiScene {
    ScreenScene() {
        GlobalManager::IsTutDone = true;
        engine.AddSystem(tweens);
        ui = &engine.scene().CreateObject("UIController").AddComponent<UIController>();
    }

    // Leaves the screen as if it had been hidden: the root is inactive and the content
    // transparent, so whatever a test sees afterwards comes from Show. The content is a child with
    // its own CanvasGroup, which lets a test read its alpha and scale apart from the root.
    UIBaseScreen& MakeScreen(const std::string& name, ScreenID id, ScreenTween tween) {
        RectTransform& root = MakeRect(name, nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& screen = root.gameObject().AddComponent<UIBaseScreen>();
        screen.screenID = id;
        screen.tweenType = tween;
        RectTransform& content =
            MakeRect("Content", &root.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        screen.content = &content.gameObject().AddComponent<CanvasGroup>();
        screen.content->SetAlpha(0.0f);
        root.gameObject().SetActive(false);
        return screen;
    }
    /// A button covering the whole screen, so every release lands on it.
    UISimpleButton& MakeButton() {
        RectTransform& rect = MakeRect("Button", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        rect.gameObject().AddComponent<Image>().SetColor(Color(0.8f, 0.6f, 0.4f, 1.0f));
        auto& button = rect.gameObject().AddComponent<UISimpleButton>();
        button.soundOn = false;
        return button;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Built from the engine's scene, which the base class has already constructed by then; the
    // constructor body registers it so that tweens advance with the frames.
    TweenManager tweens{engine.scene()};
    UIController* ui = nullptr;
};

}  // namespace

TEST(ScreenFramework, OpeningRecordsTheScreenBelowAndHidingChangesNoId) {
    ScreenScene s;
    UIBaseScreen& a = s.MakeScreen("A", ScreenID::Settings, ScreenTween::None);
    UIBaseScreen& b = s.MakeScreen("B", ScreenID::Rate, ScreenTween::Zoom);
    a.Show();
    b.Show();
    // Opening B moves the current id, Settings, to the previous one and puts Rate in its place.
    // Hiding B undoes neither, so the current id can name a screen that is no longer showing.
    EXPECT_EQ(s.ui->PreviousScreenID, ScreenID::Settings);
    EXPECT_EQ(s.ui->CurrentScreenID, ScreenID::Rate);
    b.Hide();
    s.Frames(20);
    EXPECT_EQ(s.ui->PreviousScreenID, ScreenID::Settings);
    EXPECT_EQ(s.ui->CurrentScreenID, ScreenID::Rate);
}

TEST(ScreenFramework, ANoneScreenGoesAtOnceAndAZoomedOneCallsOnHiddenOnceAfterItsTween) {
    ScreenScene s;
    UIBaseScreen& plain = s.MakeScreen("Plain", ScreenID::Home, ScreenTween::None);
    UIBaseScreen& zoom = s.MakeScreen("Zoom", ScreenID::Unlock, ScreenTween::Zoom);
    int plainHidden = 0, zoomHidden = 0;
    plain.onHidden = [&] { ++plainHidden; };
    zoom.onHidden = [&] { ++zoomHidden; };
    plain.Show();
    zoom.Show();
    s.Frames(20);
    EXPECT_FLOAT_EQ(zoom.content->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(zoom.content->transform().localScale().x, 1.0f);

    plain.Hide();
    EXPECT_FALSE(plain.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(plain.content->alpha(), 0.0f);
    zoom.Hide();
    // Input is cut off as soon as hiding begins, although the object stays active until the tween
    // ends.
    EXPECT_FALSE(zoom.content->blocksRaycasts());
    s.Frames(10);  // 0.17 s
    EXPECT_TRUE(zoom.gameObject().activeSelf());
    EXPECT_EQ(zoomHidden, 0);
    s.Frames(4);  // 0.23 s
    EXPECT_FALSE(zoom.gameObject().activeSelf());
    // Runs well past the end of the tween to show that the callback does not come a second time.
    s.Frames(30);
    EXPECT_EQ(zoomHidden, 1);
    // A screen without a tween never calls onHidden, so code that waits for it must not rely on it
    // for such screens.
    EXPECT_EQ(plainHidden, 0);
}

TEST(ScreenFramework, ATouchFiresOnlyWithoutADragAndAFarDragSpringsBackOnce) {
    struct Case {
        float dx, dy;
        bool fires;
        // Calls of onFingerUp expected while the finger is still down, which is how a spring-back
        // shows itself.
        int releasesBeforeUp;
    };
    // Two limits are pinned here: a move of 99 still counts as a tap and 100 does not, on either
    // axis; 300 is a plain drag, while 401 springs the button back, in either direction.
    const Case cases[] = {
        {0, 0, true, 0},    {99, 0, true, 0},   {0, 99, true, 0},   {100, 0, false, 0},
        {0, 100, false, 0}, {300, 0, false, 0}, {0, 401, false, 1}, {-401, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.dx << ", " << c.dy);
        // A new scene for each case keeps the counters and the state of one touch out of the next.
        ScreenScene s;
        UISimpleButton& button = s.MakeButton();
        s.Frame();
        int presses = 0, releases = 0;
        button.onPress.AddListener([&] { ++presses; });
        button.onFingerUp.AddListener([&] { ++releases; });
        const Vector2 from{360, 640};
        s.Pointer(Kind::Down, from);
        s.Frame();
        // Out to the far point, back, and out again: a spring-back happens only once per touch.
        for (float f : {0.5f, 1.0f, 0.5f, 1.0f})
            s.Pointer(Kind::Move, {from.x + c.dx * f, from.y + c.dy * f});
        s.Frame();
        EXPECT_EQ(releases, c.releasesBeforeUp);
        s.Pointer(Kind::Up, {from.x + c.dx, from.y + c.dy});
        s.Frame();
        EXPECT_EQ(presses, c.fires ? 1 : 0);
        // Lifting the finger adds a release of its own even after a spring-back: (0, 401) ends
        // with 2, a plain tap with 1.
        EXPECT_EQ(releases, c.releasesBeforeUp + 1);
    }
}

TEST(ScreenFramework, ASpringBackReleasesThePictureWhileTheFingerIsStillDown) {
    ScreenScene s;
    UISimpleButton& button = s.MakeButton();
    s.Frame();
    const float restY = button.transform().localPosition().y;
    s.Pointer(Kind::Down, {360, 640});
    s.Frames(10);
    EXPECT_NEAR(button.transform().localPosition().y, restY - 5.0f, 1e-3f);
    EXPECT_EQ(button.avatar->color(), button.pressedColor());
    // A move of 1100 - 640 = 460 is beyond the spring-back distance. No Up is sent, so the return
    // to rest can only come from the drag.
    s.Pointer(Kind::Move, {360, 1100});
    s.Frames(10);
    EXPECT_NEAR(button.transform().localPosition().y, restY, 1e-3f);
    EXPECT_EQ(button.avatar->color(), button.StartColor);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

TEST(ScreenFramework, AOneTimeButtonFiresOnceButStillAnimates) {
    ScreenScene s;
    UISimpleButton& button = s.MakeButton();
    button.IsOneTimeInteractable = true;
    int presses = 0;
    button.onPress.AddListener([&] { ++presses; });
    s.Frame();
    for (int tap = 0; tap < 3; ++tap) {
        s.Pointer(Kind::Down, {360, 640});
        s.Frames(8);
        // The pressed colour appears on all three taps, so the one-time rule holds back onPress
        // and not the picture.
        EXPECT_EQ(button.avatar->color(), button.pressedColor()) << "tap " << tap;
        s.Pointer(Kind::Up, {360, 640});
        s.Frames(8);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button.isTapped);
    button.ResetState();
    EXPECT_EQ(button.avatar->color(), button.StartColor);
}

TEST(ScreenFramework, ASwitchFlipsOnEveryClickAndSettingItDoesNotNotify) {
    ScreenScene s;
    RectTransform& rect = s.MakeRect("Switch", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rect.gameObject().AddComponent<Image>();
    auto& toggle = rect.gameObject().AddComponent<UIToggleSpriteSwap>();
    // Two separate sprite objects, so comparing pointers tells which one is shown.
    toggle.spriteOn = std::make_shared<Sprite>();
    toggle.spriteOff = std::make_shared<Sprite>();
    std::vector<bool> changes;
    toggle.OnValueChange.AddListener([&](bool on) { changes.push_back(on); });
    toggle.SetIsOn(true);
    s.Frame();
    EXPECT_EQ(toggle.avatar->sprite(), toggle.spriteOn);
    s.Pointer(Kind::Down, {360, 640});
    s.Pointer(Kind::Up, {360, 640});
    s.Frame();
    // A dragged touch still flips the switch.
    s.Pointer(Kind::Down, {360, 640});
    // A move of 260 would stop a UISimpleButton from firing, but the switch takes the release all
    // the same.
    s.Pointer(Kind::Move, {360, 900});
    s.Pointer(Kind::Up, {360, 900});
    s.Frame();
    // The switch starts on, so the tap reports false and the drag true. SetIsOn(true) added no
    // entry, and neither does the Toggle call below, which leaves the size at 2.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle.Toggle();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(toggle.avatar->sprite(), toggle.spriteOff);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(ScreenFramework, ScreenAndButtonTweensFinishWhilePausedButTheCoverAndBackdropWait) {
    ScreenScene s;
    RectTransform& coverRect = s.MakeRect("Cover", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    s.ui->cover = &coverRect.gameObject().AddComponent<Image>();
    GameObject& backdrop = s.engine.scene().CreateObject("Backdrop");
    s.ui->staticBackground = &backdrop.AddComponent<SpriteRenderer>();
    // Starts transparent so that the fade-in has something to change.
    s.ui->staticBackground->SetColor(Color(1, 1, 1, 0));
    UIBaseScreen& zoom = s.MakeScreen("Zoom", ScreenID::Pause, ScreenTween::Zoom);
    UISimpleButton& button = s.MakeButton();
    // Paused before the first frame, so the controller's fades start with game time already
    // stopped.
    Time::SetTimeScale(0.0f);
    s.Frame();  // the controller starts: the cover fade and the home backdrop fade begin
    zoom.Show();
    s.Pointer(Kind::Down, {360, 640});
    s.Frames(60);
    EXPECT_FLOAT_EQ(zoom.content->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(zoom.content->transform().localScale().x, 1.0f);
    EXPECT_EQ(button.avatar->color(), button.pressedColor());
    // After 60 paused frames the cover is still opaque and still catches touches; both end only
    // once game time runs again.
    EXPECT_FLOAT_EQ(s.ui->cover->color().a, 1.0f);
    EXPECT_TRUE(s.ui->cover->raycastTarget());
    EXPECT_FLOAT_EQ(s.ui->staticBackground->color().a, 0.0f);
    Time::SetTimeScale(1.0f);
    s.Frames(40);
    EXPECT_FLOAT_EQ(s.ui->cover->color().a, 0.0f);
    EXPECT_FALSE(s.ui->cover->raycastTarget());
    EXPECT_FLOAT_EQ(s.ui->staticBackground->color().a, 1.0f);
}
