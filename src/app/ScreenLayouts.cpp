/*
 * Creates the canvas screens, the HUD and the camera's border pieces in code, and stores pointers
 * to them mainly in the UIController. Build runs the builders in a fixed order, which also sets
 * the order of the children on the canvas. The builders put their screens together from a few
 * helpers, and Button and Switch record what they make by name in controls_. Press handlers
 * capture plain pointers to the controller, the stage and the screens, so those objects must
 * outlive the controls. The stage pointer is read from ui_ while building, so it has to be set
 * before Build.
 */
#include "app/ScreenLayouts.h"

#include <cmath>

#include "art/UiArt.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenShortcuts.h"
#include "player/PlayerController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/BonusTextAnimCallback.h"
#include "ui/DigitalClock.h"
#include "ui/RevivalOptionUI.h"
#include "ui/ScorePop.h"
#include "ui/ScreenFlash.h"
#include "ui/StarFlight.h"
#include "ui/StreakLabel.h"
#include "ui/TutorialHint.h"
#include "ui/UIController.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIHome.h"
#include "ui/UIInputField.h"
#include "ui/UIMission.h"
#include "ui/UIPause.h"
#include "ui/UIRateUs.h"
#include "ui/UISettings.h"
#include "ui/UISimpleButton.h"
#include "ui/UIToggleSpriteSwap.h"
#include "ui/UIUnlock.h"

namespace hoopfall {

using namespace platform;

namespace {

const Color kWhite = Color::White();
const Color kPanel = UiArt::kNight;
const Color kMuted = Color::FromBytes(150, 160, 190);
const Color kGrey = Color::FromBytes(92, 98, 118);
constexpr Vector2 kCentre{0.5f, 0.5f};

/// The pop of a bonus label: it swells, settles, holds, then fades and rises a little.
Animator::State ZoomState(Text& label, BonusTextAnimCallback& callback) {
    // The phases treat t as a fraction of the whole state, from 0 to 1. At t = 0.07 the scale is
    // halfway from 0.4 to 1.25, which is 0.825; at t = 0.2 it is halfway back down, 1.125; from
    // 0.26 on it stays at 1.
    Animator::State state;
    state.name = "Zoom";
    state.length = 1.1f;
    Text* text = &label;
    // Read once, when the state is built, so the label needs its final colour before ZoomState is
    // called. A colour set on the label later is overwritten while the state plays.
    const Color colour = label.color();
    state.apply = [text, colour](float t) {
        float scale = 1.0f;
        if (t < 0.14f)
            scale = 0.4f + (1.25f - 0.4f) * (t / 0.14f);
        else if (t < 0.26f)
            scale = 1.25f - 0.25f * ((t - 0.14f) / 0.12f);
        // Nothing fades up to t = 0.72; the last 0.28 then takes the alpha to zero. At t = 0.86
        // the fade is 0.14 / 0.28 = 0.5, so the label is half transparent.
        const float fade = t > 0.72f ? (t - 0.72f) / 0.28f : 0.0f;
        text->transform().SetLocalScale({scale, scale, 1.0f});
        // The alpha is worked out from the captured colour, not from the label's current one, so
        // the fade does not compound from call to call and a replay begins opaque again.
        text->SetColor(colour.WithAlpha(1.0f - fade));
    };
    BonusTextAnimCallback* cb = &callback;
    state.onFinish = [cb] { cb->OnAnimationFinish(); };
    return state;
}

}  // namespace

// Keeps references only and creates nothing; the scene, canvas, controller and art must stay alive
// as long as this object is used.
ScreenLayouts::ScreenLayouts(Scene& scene, Canvas& canvas, UIController& ui, const UiArt& art)
    : scene_(scene), canvas_(canvas), ui_(ui), art_(art) {}

// ---- Building blocks ------------------------------------------------------------------------

RectTransform& ScreenLayouts::Node(const std::string& name, Transform& parent, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 position, Vector2 size,
                                   Vector2 pivot) {
    // Shared by the other helpers: every rectangle made through them gets its anchors, pivot, size
    // and position here. The size and position are relative to the anchors and pivot, so those two
    // are set first.
    GameObject& object = scene_.CreateObject(name, &parent);
    RectTransform& rect = RectTransform::Require(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& ScreenLayouts::Centered(const std::string& name, Transform& parent, Vector2 position,
                                       Vector2 size) {
    return Node(name, parent, kCentre, kCentre, position, size);
}

RectTransform& ScreenLayouts::Stretch(const std::string& name, Transform& parent) {
    // Anchors on opposite corners with a zero size delta and no offset make the rectangle match
    // its parent, whatever size the parent has.
    return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Image& ScreenLayouts::Picture(RectTransform& rect, const std::string& sprite, Color color) {
    Image& image = rect.gameObject().AddComponent<Image>();
    // An empty name leaves the image without a sprite. That serves flat colour areas such as the
    // shades, and pictures such as the avatars that are handed to their screen still blank.
    if (!sprite.empty()) {
        image.SetSprite(art_.Get(sprite));
        // The sprite is read back and tested first, so an image that ended up with none keeps its
        // default type instead of dereferencing null. Sliced sprites can then stretch to the size
        // of a panel or button without distorting their edges.
        if (image.sprite() && image.sprite()->sliced()) image.SetType(Image::Type::Sliced);
    }
    image.SetColor(color);
    return image;
}

Text& ScreenLayouts::Label(RectTransform& rect, const std::string& text, int size, Color color,
                           Align align) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(true);
    label.SetColor(color);
    label.SetAlignment(align);
    label.SetShadow(Color(0, 0, 0, 0.35f), {0, -4});
    // Captions lie on top of their buttons. A label that took raycasts could catch the press in
    // place of the control below it.
    label.SetRaycastTarget(false);
    return label;
}

// Builds the background picture, the optional icon and caption, then the press component on the
// same object as the background. Icon and caption are children with raycasts off, so the
// background is what receives the press. An empty icon or caption string leaves that child out.
UISimpleButton& ScreenLayouts::Button(const std::string& control, Transform& parent,
                                      Vector2 position, Vector2 size, Color color,
                                      const std::string& icon, const std::string& caption,
                                      bool round, std::function<void()> action) {
    RectTransform& rect = Centered(control, parent, position, size);
    Picture(rect, round ? "UiCircle" : "UiButton", color);
    // Based on the shorter side so that the icon fits wide buttons too. A 420 by 124 button that
    // is not round gets an icon of 124 * 0.52, about 64.
    const float iconSize = std::min(size.x, size.y) * (round ? 0.5f : 0.52f);
    const bool both = !icon.empty() && !caption.empty();
    if (!icon.empty()) {
        // With a caption the icon moves to the left end. For 420 by 124 that is -210 + 68.2 =
        // -141.8 from the middle; an icon alone stays centred.
        const float x = both ? -size.x * 0.5f + size.y * 0.55f : 0.0f;
        Picture(Centered("Icon", rect.transform(), {x, 4}, {iconSize, iconSize}), icon, kWhite)
            .SetRaycastTarget(false);
    }
    if (!caption.empty()) {
        // The caption is shifted right by the inset and narrowed by twice as much, so its right
        // edge stays on the button's edge. For 420 by 124 the inset is 55.8 and the width 308.4,
        // which spans -98.4 to 210 and clears the icon.
        const float inset = both ? size.y * 0.45f : 0.0f;
        Label(Centered("Caption", rect.transform(), {inset, 4}, {size.x - inset * 2.0f, size.y}),
              caption, static_cast<int>(size.y * 0.36f), kWhite);
    }
    UISimpleButton& button = rect.gameObject().AddComponent<UISimpleButton>();
    // An empty function is not added as a listener, so a button may be made without an action and
    // still be registered.
    if (action) button.onPress.AddPersistentListener(std::move(action));
    // The name is the key as well as the object's name. Reusing a name replaces the earlier entry,
    // so control names must be unique across the screens.
    controls_[control] = &rect.gameObject();
    return button;
}

UIToggleSpriteSwap& ScreenLayouts::Switch(const std::string& control, Transform& parent,
                                          Vector2 position) {
    RectTransform& rect = Centered(control, parent, position, {168, 96});
    Picture(rect, "UiSwitchOn", kWhite);
    UIToggleSpriteSwap& toggle = rect.gameObject().AddComponent<UIToggleSpriteSwap>();
    // The toggle gets both sprites, while the picture starts with the on sprite. No listener is
    // added here; the caller passes the returned toggle to its screen.
    toggle.spriteOn = art_.Get("UiSwitchOn");
    toggle.spriteOff = art_.Get("UiSwitchOff");
    controls_[control] = &rect.gameObject();
    return toggle;
}

Image& ScreenLayouts::Shade(const std::string& name, Transform& parent, float alpha) {
    return Picture(Stretch(name, parent), "", Color(0, 0, 0, alpha));
}

RectTransform& ScreenLayouts::Panel(Transform& parent, Vector2 position, Vector2 size) {
    RectTransform& panel = Centered("Panel", parent, position, size);
    Picture(panel, "UiPanel", kPanel);
    return panel;
}

RectTransform& ScreenLayouts::Title(Transform& panel, const std::string& text, Color color) {
    // Anchored to the middle of the panel's top edge, so the banner keeps its place there for each
    // panel height in use.
    RectTransform& title = Node("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, 0}, {440, 104});
    Picture(title, "UiButton", color);
    Label(Centered("Text", title.transform(), {0, 4}, {420, 90}), text, 46, kWhite);
    return title;
}

// Makes the parts common to most screens and returns the component, hidden, for the caller to fill
// through screen.content. The id travels as an int and is cast back to ScreenID, so callers should
// pass a cast enum value and not a bare number. The template body is in this source file, so it
// can be instantiated implicitly only from here.
template <class T>
T& ScreenLayouts::Screen(const std::string& name, int screenId, bool zoom, bool shade) {
    RectTransform& root = Stretch(name, canvas_.transform());
    // Switched off before the component is added, so the screen is not active while it is still
    // being put together.
    root.gameObject().SetActive(false);
    // The shade is a sibling of Content, created before it. It is therefore outside the content's
    // CanvasGroup, and the alpha set on that group does not affect it.
    if (shade) Shade("Shade", root.transform(), 0.55f);
    T& screen = root.gameObject().template AddComponent<T>();
    screen.screenID = static_cast<ScreenID>(screenId);
    screen.tweenType = zoom ? ScreenTween::Zoom : ScreenTween::None;
    RectTransform& content = Stretch("Content", root.transform());
    screen.content = &content.gameObject().AddComponent<CanvasGroup>();
    // The content starts fully transparent, so activating the root is not enough to show the
    // screen; the alpha has to be raised too.
    screen.content->SetAlpha(0.0f);
    return screen;
}

// ---- The screens ----------------------------------------------------------------------------

void ScreenLayouts::Build(Transform& stageCamera, float stageWidth, const Sounds& sounds) {
    // The calls below create canvas children in this order: HUD and home, the dim layer, the
    // pop-up screens, and the cover last. Moving a call changes which screen lies over which.
    ui_.SfxButton = sounds.button;
    BuildBorders(stageCamera, stageWidth);
    BuildHud();
    BuildHome();
    {
        // Placed after the HUD and home and before the pop-ups, so it can darken the former
        // without covering the latter. It starts both transparent and inactive.
        Image& dim = Shade("Background", canvas_.transform(), 0.0f);
        dim.gameObject().SetActive(false);
        ui_.background = &dim;
    }
    BuildPause();
    BuildSettings();
    BuildMission();
    BuildRevival(sounds);
    BuildReviveWait();
    BuildGameOver();
    BuildUnlock();
    BuildRate();
    BuildResumeWait();
    // The link waits until here because the revival screen is built before the game over screen,
    // whose object does not exist until BuildGameOver has run.
    if (ui_.revivalOptionUI && ui_.gameOverUI)
        ui_.revivalOptionUI->switchObject = &ui_.gameOverUI->gameObject();
    // The last child this method adds to the canvas, so it lies above all the screens built before
    // it.
    RectTransform& cover = Stretch("Cover", canvas_.transform());
    ui_.cover = &Picture(cover, "UiCover", kWhite);
}

void ScreenLayouts::BuildBorders(Transform& stageCamera, float stageWidth) {
    // Each side piece hangs off a pivot at the edge of the view; the left pivot is mirrored, so
    // the same local x of -0.1 brings both pieces just inside their edge.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pivot =
            scene_.CreateObject(side < 0 ? "BorderLeft" : "BorderRight", &stageCamera);
        // With a stage width of 6 the pivots stand at x = -3 and 3. A piece at local x = -0.1 then
        // lands at -2.9 on the mirrored left side and at 2.9 on the right, so one local value
        // serves both.
        pivot.transform().SetLocalPosition({side * stageWidth * 0.5f, 0.0f, 10.0f});
        pivot.transform().SetLocalScale({side, 1.0f, 1.0f});
        GameObject& piece = scene_.CreateObject("Border", &pivot.transform());
        // The piece is switched off and not its pivot, because ui_.borders holds the pieces:
        // activating the stored object is enough to show it.
        piece.SetActive(false);
        auto& renderer = piece.AddComponent<SpriteRenderer>();
        renderer.SetSprite(art_.Get("UiBorder"));
        renderer.SetDrawMode(SpriteDrawMode::Sliced);
        // One unit taller than the view, which leaves half a unit beyond the top and the bottom.
        // ScreenSize is read once here, so it must hold its final value before the borders are
        // built.
        renderer.SetSize({0.24f, GlobalManager::ScreenSize.y + 1.0f});
        renderer.SetSortingOrder(40);
        // The left piece is added first, so index 0 is left and index 1 is right.
        ui_.borders.push_back(&piece.transform());
    }
    GameObject& backdrop = scene_.CreateObject("HomeBackdrop", &stageCamera);
    backdrop.SetActive(false);
    backdrop.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& renderer = backdrop.AddComponent<SpriteRenderer>();
    renderer.SetSprite(art_.Get("HomeBackdrop"));
    renderer.SetDrawMode(SpriteDrawMode::Sliced);
    // The extra 0.2 gives an overlap of 0.1 past each edge of the view, so no gap shows at the
    // rim.
    renderer.SetSize({GlobalManager::ScreenSize.x + 0.2f, GlobalManager::ScreenSize.y + 0.2f});
    renderer.SetSortingOrder(-90);
    // Hidden in two ways, inactive and with zero alpha; showing the backdrop means changing both.
    renderer.SetColor(Color(1, 1, 1, 0));
    ui_.staticBackground = &renderer;
}

void ScreenLayouts::BuildHud() {
    UIGame& hud = Screen<UIGame>("UIGame", static_cast<int>(ScreenID::InGame), false, false);
    Transform& content = hud.content->transform();
    StageManager* stage = ui_.StageManager;

    // A full-screen flash under the HUD's controls: a burst ball, a new best score.
    RectTransform& flashRect = Stretch("Flash", content);
    // The flash covers the whole screen, so it must not take raycasts or it would swallow the
    // presses meant for the game. It starts transparent and disabled until the ScreenFlash
    // component uses it.
    Image& flashImage = Picture(flashRect, "White", Color(1, 1, 1, 0));
    flashImage.SetRaycastTarget(false);
    flashImage.SetEnabled(false);
    ui_.screenFlash = &flashRect.gameObject().AddComponent<ScreenFlash>();
    ui_.screenFlash->image = &flashImage;

    UISimpleButton& pause = Button("game.pause", content, {0, 0}, {112, 118}, UiArt::kBlue,
                                   "IconPause", "", true, [stage] {
                                       if (stage) stage->PauseGame();
                                   });
    // Button places its rectangle around the parent's centre. The corner anchors and pivot are
    // therefore applied afterwards, and the position last, since (28, -36) is an offset from the
    // top left corner.
    RectTransform& pauseRect = *pause.GetComponent<RectTransform>();
    pauseRect.SetAnchors({0, 1}, {0, 1});
    pauseRect.SetPivot({0, 1});
    pauseRect.SetAnchoredPosition({28, -36});
    hud.btnPause = &pauseRect;

    RectTransform& score =
        Node("Score", content, {0.5f, 1}, {0.5f, 1}, {0, -40}, {420, 150}, {0.5f, 1});
    hud.txtScore = &Label(score, "0", 124, kWhite);
    hud.txtScore->SetOutline(Color(0, 0, 0, 0.25f), 3.0f);
    // The HUD, the controller and the ScorePop component all point to this one label, so a change
    // made through any of them shows in the same place.
    ui_.txtScore = hud.txtScore;
    ui_.scorePop = &score.gameObject().AddComponent<ScorePop>();
    ui_.scorePop->label = hud.txtScore;

    RectTransform& stars = Node("Stars", content, {1, 1}, {1, 1}, {-10, -58}, {150, 72}, {1, 1});
    hud.txtStars = &Label(stars, "0", 50, kWhite, Align::MiddleLeft);
    // The icon hangs off the left edge of the number with its pivot on its own right edge, so it
    // spans -64 to -8 from there. As the number is left aligned, more digits grow to the right and
    // do not push the icon.
    RectTransform& starIcon =
        Node("Star", stars.transform(), {0, 0.5f}, {0, 0.5f}, {-8, 2}, {56, 56}, {1, 0.5f});
    Picture(starIcon, "IconStar", UiArt::kYellow).SetRaycastTarget(false);
    // The HUD, home and game over screens each append their counter to this list, which lets one
    // loop update them all.
    ui_.txtStars.push_back(hud.txtStars);
    // Stars picked up fly here, over everything else of the HUD.
    RectTransform& flights = Stretch("StarFlights", content);
    auto& flight = flights.gameObject().AddComponent<StarFlight>();
    flight.target = &starIcon;
    // The six star pictures are made in advance and left inactive; StarFlight gets them as a ready
    // set, with the HUD's star icon as the target.
    for (int i = 0; i < 6; ++i) {
        RectTransform& star = Centered("FlyingStar", flights.transform(), {0, 0}, {56, 56});
        Picture(star, "IconStar", UiArt::kYellow).SetRaycastTarget(false);
        star.gameObject().SetActive(false);
        flight.stars.push_back(&star);
    }
    ui_.starFlight = &flight;

    struct Bonus {
        const char* name;
        const char* caption;
        Color color;
        int size;
        float y;
    };
    const Bonus bonuses[] = {{"Swish", "+1", UiArt::kGreen, 76, -232},
                             {"Perfect", "PERFECT!", UiArt::kYellow, 58, -312},
                             {"NewBest", "NEW BEST!", UiArt::kRed, 58, -384}};
    // Addresses of the controller's members, so the loop can assign each by index. The order must
    // match the bonuses table: the index is also the callback id and the position in
    // ui_.bonusTexts. Entry 1, "Perfect", goes to comboAnim.
    Animator** players[] = {&ui_.swishAnim, &ui_.comboAnim, &ui_.hiScoreAnim};
    for (int i = 0; i < 3; ++i) {
        const Bonus& b = bonuses[i];
        RectTransform& rect = Node(b.name, content, {0.5f, 1}, {0.5f, 1}, {0, b.y}, {520, 84});
        Text& text = Label(rect, b.caption, b.size, b.color);
        text.SetOutline(Color(0, 0, 0, 0.45f), 3.0f);
        auto& callback = rect.gameObject().AddComponent<BonusTextAnimCallback>();
        callback.id = i;
        auto& anim = rect.gameObject().AddComponent<Animator>();
        // Added after Label has set the colour, because ZoomState copies the label's colour when
        // it is called.
        anim.AddState(ZoomState(text, callback));
        *players[i] = &anim;
        rect.gameObject().SetActive(false);
        ui_.bonusTexts.push_back(&rect.gameObject());
        // Only the first entry, the swish label, shows a count, so it alone is stored as
        // txtSwishCount and gets a StreakLabel.
        if (i == 0) {
            ui_.txtSwishCount = &text;
            ui_.streakLabel = &rect.gameObject().AddComponent<StreakLabel>();
            ui_.streakLabel->label = &text;
        }
    }

    RectTransform& flip =
        Node("ReverseGravityText", content, {0.5f, 1}, {0.5f, 1}, {0, -452}, {520, 50});
    Label(flip, "GRAVITY FLIPPED", 30, UiArt::kYellow);
    flip.gameObject().SetActive(false);
    ui_.reverseGravityText = &flip.gameObject();
    RectTransform& clockRect =
        Node("ReverseGravityClock", content, {0.5f, 1}, {0.5f, 1}, {0, -512}, {200, 80});
    Label(clockRect, "", 70, kWhite).SetOutline(Color(0, 0, 0, 0.4f), 3.0f);
    // The clock sits on the same object as its blank label. That object is separate from the
    // caption above, so each has to be shown and hidden on its own.
    ui_.reverseGravityClock = &clockRect.gameObject().AddComponent<DigitalClock>();
    clockRect.gameObject().SetActive(false);

    // The tutorial hints, placed over their segments' hint points (beside the ball's way, not
    // on it) while they show: a call to action, what it does, and a pulsing hand.
    const std::vector<std::vector<TutorialHint::Step>> hints = {
        {{"TAP", "to drop the ball"}, {"TAP AGAIN", "each tap hops it up"}},
        {{"RED KILLS", "hop to steer past it"}},
        {{"KNOCK IT OPEN", "drop onto the flap"}},
    };
    // The outer index numbers the group and the inner list holds its steps: the first group has
    // two steps, the others one. The labels start with step 0, so every group needs at least one
    // step.
    for (size_t i = 0; i < hints.size(); ++i) {
        RectTransform& group =
            Centered("TutGroup" + std::to_string(i), content, {0, 0}, {300, 170});
        auto& canvasGroup = group.gameObject().AddComponent<CanvasGroup>();
        canvasGroup.SetAlpha(0.0f);
        // The hints appear over the playing area, where a tap controls the ball. Without this a
        // tap on a hint might not reach the game.
        canvasGroup.SetBlocksRaycasts(false);
        RectTransform& bubble = Centered("Bubble", group.transform(), {0, 30}, {300, 104});
        Picture(bubble, "UiButton", UiArt::kNight.WithAlpha(0.88f)).SetRaycastTarget(false);
        auto& hint = group.gameObject().AddComponent<TutorialHint>();
        hint.steps = hints[i];
        hint.title = &Label(Centered("Title", bubble.transform(), {0, 20}, {290, 50}),
                            hints[i][0].title, 36, UiArt::kYellow);
        hint.title->SetOutline(Color(0, 0, 0, 0.5f), 3.0f);
        hint.detail = &Label(Centered("Text", bubble.transform(), {0, -24}, {290, 40}),
                             hints[i][0].detail, 26, kWhite);
        RectTransform& hand = Centered("Tap", group.transform(), {0, -62}, {62, 72});
        Picture(hand, "HintHand", kWhite).SetRaycastTarget(false);
        hint.hand = &hand;
        group.gameObject().SetActive(false);
        // Stored in the order of the hints table, so the index here is the number in the TutGroup
        // name.
        ui_.tutGroups.push_back(&canvasGroup);
    }
    ui_.gameUI = &hud;
}

void ScreenLayouts::BuildHome() {
    UIHome& home = Screen<UIHome>("UIHome", static_cast<int>(ScreenID::Home), false, false);
    Transform& content = home.content->transform();
    StageManager* stage = ui_.StageManager;
    // A plain pointer is captured by value in the handlers, so they depend on the controller and
    // not on this builder object.
    UIController* ui = &ui_;
    home.stageManager = stage;

    home.logo = &Picture(Centered("Logo", content, {0, 350}, {640, 260}), "UiLogo", kWhite);
    home.logo->SetRaycastTarget(false);

    RectTransform& stars = Node("Stars", content, {1, 1}, {1, 1}, {-10, -46}, {150, 72}, {1, 1});
    home.txtStar = &Label(stars, "0", 50, kWhite, Align::MiddleLeft);
    Picture(Node("Star", stars.transform(), {0, 0.5f}, {0, 0.5f}, {-8, 2}, {56, 56}, {1, 0.5f}),
            "IconStar", UiArt::kYellow)
        .SetRaycastTarget(false);
    ui_.txtStars.push_back(home.txtStar);

    // The HUD is shown before the run starts. The stage is tested for null at press time, but the
    // pointer itself was copied when the screen was built, so a stage set later is not seen.
    UISimpleButton& play = Button("home.play", content, {0, -250}, {330, 132}, UiArt::kGreen,
                                  "IconPlay", "PLAY", false, [ui, stage] {
                                      ui->ShowGameUI();
                                      if (stage) stage->StartGame();
                                  });
    home.btnPlay = play.GetComponent<RectTransform>();

    RectTransform& hint = Centered("TapToPlay", content, {0, -352}, {560, 50});
    Text& hintText = Label(hint, "TAP PLAY TO DROP THE BALL", 26, kMuted);
    // By DOTween's conventions, -1 repeats without end, Yoyo runs the fade back and forth, and the
    // true makes it ignore the time scale, so the hint keeps pulsing when game time stands still.
    GraphicTweens::Fade(hintText, 0.35f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
    home.tapToPlay = &hint.gameObject();

    // The start-segment selector in the top left corner: minus, the segment number, plus.
    RectTransform& selector =
        Node("LevelSelect", content, {0, 1}, {0, 1}, {24, -40}, {300, 84}, {0, 1});
    Label(Node("Caption", selector.transform(), {0.5f, 0}, {0.5f, 0}, {0, -30}, {300, 34}),
          "START LEVEL", 22, kMuted);
    // The name home is a reference to the component, so capturing it by reference binds to the
    // component itself, which remains after this method returns. A local object captured this way
    // would dangle.
    Button("home.levelDown", selector.transform(), {-108, 0}, {80, 84}, kGrey, "IconDown", "", true,
           [&home] { home.OnLevelMinus(); });
    Button("home.levelUp", selector.transform(), {108, 0}, {80, 84}, kGrey, "IconUp", "", true,
           [&home] { home.OnLevelPlus(); });
    RectTransform& field = Centered("Field", selector.transform(), {0, 0}, {120, 76});
    Picture(field, "UiButton", Color(0, 0, 0, 0.35f));
    RectTransform& fieldText = Centered("Text", field.transform(), {0, 2}, {110, 70});
    auto& input = field.gameObject().AddComponent<UIInputField>();
    input.textComponent = &Label(fieldText, "", 40, kWhite);
    // The label is assigned first so the text has somewhere to appear. The starting "1" is set
    // without a change notice, so it is not treated as a choice made by the player.
    input.SetTextWithoutNotify("1");
    home.inpLevelSelect = &input;

    RectTransform& bar =
        Node("BottomBar", content, {0.5f, 0}, {0.5f, 0}, {0, 70}, {620, 130}, {0.5f, 0});
    struct Bottom {
        const char* control;
        const char* icon;
        Color color;
        float x;
        std::function<void()> action;
    };
    const Bottom bottoms[] = {
        {"home.shop", "IconShop", UiArt::kYellow, -200, [ui] { ui->ShowCustomizeThemeUI(); }},
        {"home.settings", "IconGear", UiArt::kBlue, 0, [ui] { ui->ShowSettingsUI(); }},
        {"home.rate", "IconStar", UiArt::kRed, 200, [ui] { ui->ShowRateUI(); }},
    };
    // The action is copied out of the const table into Button's parameter, so the listener keeps
    // its own function after the local table is gone.
    for (const Bottom& b : bottoms) {
        UISimpleButton& button = Button(b.control, bar.transform(), {b.x, 0}, {126, 132}, b.color,
                                        b.icon, "", true, b.action);
        RectTransform& rect = *button.GetComponent<RectTransform>();
        // Button centres what it makes, so the buttons are anchored again to the bottom middle of
        // the bar; b.x is then the distance from that middle, with 0 for the settings button.
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({b.x, 0});
        home.bottomButtons.push_back(&rect);
        // One group per button allows each to fade separately. This list and bottomButtons are
        // filled together, so the same index means the same button in both.
        home.bottomButtonGroups.push_back(&rect.gameObject().AddComponent<CanvasGroup>());
    }
    ui_.homeUI = &home;
}

void ScreenLayouts::BuildPause() {
    UIPause& pause = Screen<UIPause>("UIPause", static_cast<int>(ScreenID::Pause), true, false);
    StageManager* stage = ui_.StageManager;
    UIController* ui = &ui_;
    RectTransform& panel = Panel(pause.content->transform(), {0, 0}, {560, 600});
    pause.titleBg = &Title(panel.transform(), "PAUSED", UiArt::kBlue);
    Button("pause.resume", panel.transform(), {0, 110}, {420, 124}, UiArt::kGreen, "IconPlay",
           "RESUME", false, [stage] {
               if (stage) stage->ResumeGame();
           });
    Button("pause.shop", panel.transform(), {0, -40}, {420, 124}, UiArt::kYellow, "IconShop",
           "BALLS", false, [ui] { ui->ShowCustomizeThemeUI(); });
    Button("pause.home", panel.transform(), {0, -190}, {420, 124}, UiArt::kBlue, "IconHome", "HOME",
           false, [ui, stage] {
               // Leaving the run: the pause screen and the HUD go, the stage is rebuilt behind
               // the home screen.
               ui->HidePauseUI();
               // The HUD is a separate screen from the pause screen and needs its own call to
               // hide. The stage is reset before home is shown, and if there is no stage the
               // screens still change.
               ui->HideGameUI();
               if (stage) stage->ResetStage();
               ui->ShowHomeUI(true);
           });
    ui_.pauseUI = &pause;
}

void ScreenLayouts::BuildSettings() {
    UISettings& settings =
        Screen<UISettings>("UISettings", static_cast<int>(ScreenID::Settings), true, true);
    UIController* ui = &ui_;
    RectTransform& panel = Panel(settings.content->transform(), {0, 0}, {580, 500});
    settings.titleBg = &Title(panel.transform(), "SETTINGS", UiArt::kBlue);
    struct Row {
        const char* name;
        const char* icon;
        const char* control;
        float y;
    };
    const Row rows[] = {{"SOUND", "IconSoundOn", "settings.sound", 70},
                        {"VIBRATION", "IconVibrationOn", "settings.vibration", -80}};
    for (const Row& r : rows) {
        Picture(Centered("Icon", panel.transform(), {-222, r.y}, {70, 70}), r.icon, kWhite)
            .SetRaycastTarget(false);
        Label(Centered("Caption", panel.transform(), {-30, r.y}, {250, 70}), r.name, 34, kWhite,
              Align::MiddleLeft);
        UIToggleSpriteSwap& toggle = Switch(r.control, panel.transform(), {170, r.y});
        // The field is a plain character pointer, so one side is made a std::string to compare the
        // text and not the addresses. Whatever is not the sound row counts as vibration, so a
        // third row would need its own branch or it would overwrite tgVibration.
        if (r.control == std::string("settings.sound"))
            settings.tgSound = &toggle;
        else
            settings.tgVibration = &toggle;
    }
    // The panel reaches 290 to the right and 250 up from its centre. A centre at (268, 232) with a
    // width of 96 puts the button's right edge at 316, so it overhangs the corner on purpose-built
    // coordinates that must follow any change of panel size.
    Button("settings.close", panel.transform(), {268, 232}, {96, 100}, UiArt::kRed, "IconClose", "",
           true, [ui] { ui->HideSettingsUI(); });
    ui_.settingsUI = &settings;
}

void ScreenLayouts::BuildRate() {
    UIRateUs& rate = Screen<UIRateUs>("UIRateUs", static_cast<int>(ScreenID::Rate), true, true);
    UIController* ui = &ui_;
    RectTransform& panel = Panel(rate.content->transform(), {0, 0}, {600, 620});
    rate.titleBg = &Title(panel.transform(), "ENJOYING IT?", UiArt::kRed);
    // Decoration only: the stars stand at x = -200, -100, 0, 100 and 200 with raycasts off, and
    // none is a rating control.
    for (int i = 0; i < 5; ++i)
        Picture(Centered("Star", panel.transform(), {-200.0f + 100.0f * static_cast<float>(i), 150},
                         {84, 84}),
                "IconStar", UiArt::kYellow)
            .SetRaycastTarget(false);
    Label(Centered("Text", panel.transform(), {0, 30}, {520, 120}),
          "Give Hoopfall five stars\non the store!", 34, kWhite);
    // Both handlers need no more than Hide, so the base type is enough. Each first tells the
    // controller which answer was given and then closes the screen.
    UIBaseScreen* screen = &rate;
    Button("rate.accept", panel.transform(), {0, -110}, {420, 124}, UiArt::kGreen, "IconStar",
           "RATE NOW", false, [ui, screen] {
               ui->OnRateUs();
               screen->Hide();
           });
    Button("rate.decline", panel.transform(), {0, -240}, {420, 104}, kGrey, "", "LATER", false,
           [ui, screen] {
               ui->OnCancelRateUs();
               screen->Hide();
           });
    ui_.rateUI = &rate;
}

void ScreenLayouts::BuildMission() {
    UIMission& mission =
        Screen<UIMission>("UIMission", static_cast<int>(ScreenID::Mission), true, true);
    RectTransform& panel = Panel(mission.content->transform(), {0, 0}, {600, 640});
    mission.titleBg = &Title(panel.transform(), "MISSION", UiArt::kYellow);
    // Created without a sprite and handed to the screen. Preserving the aspect keeps a picture
    // that is not square from being stretched to the 180 by 180 box.
    mission.imgAvatar =
        &Picture(Centered("Avatar", panel.transform(), {0, 150}, {180, 180}), "", kWhite);
    mission.imgAvatar->SetPreserveAspect(true);
    mission.txtDesc =
        &Label(Centered("Desc", panel.transform(), {0, 10}, {520, 100}), "", 32, kWhite);
    RectTransform& track = Centered("Track", panel.transform(), {0, -80}, {440, 40});
    Picture(track, "UiButton", Color(0, 0, 0, 0.4f));
    // The bar covers the whole track and is drawn only up to its fill amount, so progress is a
    // fraction and not a width: 0.5 shows 220 of the 440 units, starting from the left.
    mission.progress = &Picture(Stretch("Bar", track.transform()), "", UiArt::kGreen);
    mission.progress->SetType(Image::Type::Filled);
    mission.progress->SetFillMethod(Image::FillMethod::Horizontal);
    mission.progress->SetFillOrigin(Image::Origin::Left);
    mission.txtProgress =
        &Label(Centered("Progress", panel.transform(), {0, -130}, {300, 50}), "", 32, kMuted);
    UIMission* screen = &mission;
    UISimpleButton& go =
        Button("mission.go", panel.transform(), {0, -230}, {360, 116}, UiArt::kGreen, "IconPlay",
               "GO", false, [screen] { screen->OnMission(); });
    mission.btnGo = &go.gameObject();
    // Kept in a member of this class, while most of the other screens are stored in the
    // controller.
    missionUI_ = &mission;
    Button("mission.close", panel.transform(), {260, 280}, {96, 100}, UiArt::kRed, "IconClose", "",
           true, [screen] { screen->Hide(); });
}

void ScreenLayouts::BuildRevival(const Sounds& sounds) {
    RectTransform& root = Stretch("RevivalOptionUI", canvas_.transform());
    root.gameObject().SetActive(false);
    // Set up by hand and not through Screen, so it has no shade, no Content group and no tween
    // type assigned here; its parts hang directly off the root.
    auto& revival = root.gameObject().AddComponent<RevivalOptionUI>();
    revival.screenID = ScreenID::Revival;
    revival.sfxWait = sounds.wait;
    StageManager* stage = ui_.StageManager;

    RectTransform& first = Centered("Group0", root.transform(), {0, 330}, {640, 110});
    Label(first, "CONTINUE?", 84, kWhite).SetOutline(Color(0, 0, 0, 0.3f), 3.0f);
    // Both headings occupy the same place, so only one may be active at a time. The second starts
    // switched off, and the two lists let the screen exchange them.
    RectTransform& second = Centered("Group1", root.transform(), {0, 330}, {640, 110});
    Label(second, "LAST CHANCE!", 80, UiArt::kRed).SetOutline(Color(0, 0, 0, 0.3f), 3.0f);
    second.gameObject().SetActive(false);
    revival.group0.push_back(&first.gameObject());
    revival.group1.push_back(&second.gameObject());

    // A faint full ring of the same size and place as the filled ring made next, so the part of
    // the circle that is not filled stays visible.
    Picture(Centered("Track", root.transform(), {0, 40}, {340, 340}), "UiRing",
            Color(1, 1, 1, 0.15f))
        .SetRaycastTarget(false);
    Image& ring =
        Picture(Centered("Ring", root.transform(), {0, 40}, {340, 340}), "UiRing", UiArt::kGreen);
    ring.SetType(Image::Type::Filled);
    ring.SetFillMethod(Image::FillMethod::Radial360);
    ring.SetFillOrigin(Image::Origin::Top);
    ring.SetRaycastTarget(false);
    revival.imgRevivalOption = &ring;

    // Shares its centre with the ring, and at 220 by 230 it fits inside the ring's 340 by 340 box.
    UISimpleButton& video = Button("revival.video", root.transform(), {0, 40}, {220, 230},
                                   UiArt::kYellow, "IconVideo", "", true, [stage] {
                                       if (stage) stage->WatchVideoRevive();
                                   });
    revival.btnRevive = &video.gameObject();
    Label(Centered("Caption", root.transform(), {0, -190}, {600, 60}), "WATCH A VIDEO TO REVIVE",
          32, kWhite);
    UISimpleButton& skip = Button("revival.skip", root.transform(), {0, -330}, {320, 96}, kGrey, "",
                                  "NO, THANKS", false, [stage] {
                                      if (stage) stage->EndGame();
                                  });
    // Starts inactive and is passed on as btnSkip; it is still listed in revival.buttons with the
    // video button.
    skip.gameObject().SetActive(false);
    revival.btnSkip = &skip.gameObject();
    revival.buttons = {&video, &skip};
    ui_.revivalOptionUI = &revival;
}

void ScreenLayouts::BuildReviveWait() {
    RectTransform& root = Stretch("ReviveWait", canvas_.transform());
    // The overlay picture and the tap component share the full-screen root, so a press anywhere
    // counts, not just one on the hint.
    Image& overlay = Picture(root, "", Color(0, 0, 0, 0.5f));
    RectTransform& hint = Stretch("Hint", root.transform());
    auto& hintGroup = hint.gameObject().AddComponent<CanvasGroup>();
    // The hint lies over the tap area; its group lets presses through to the root.
    hintGroup.SetBlocksRaycasts(false);
    Picture(Centered("Tap", hint.transform(), {0, -260}, {120, 120}), "IconTap", kWhite)
        .SetRaycastTarget(false);
    Label(Centered("Text", hint.transform(), {0, -370}, {600, 60}), "TAP TO CONTINUE", 44, kWhite);
    auto& tap = root.gameObject().AddComponent<UIBaseInteractive>();
    UIController* ui = &ui_;
    tap.onPress.AddPersistentListener([ui] {
        // The revived ball waits dead at its revive point until the player is ready.
        if (PlayerController* ball = PlayerController::Instance()) ball->SetState(1);
        // Called whether or not a ball instance exists. When there is one, its state has already
        // been set to 1 at this point.
        ui->OnRevived();
    });
    // Registered by hand, because this control is not made by Button or Switch.
    controls_["revivewait.tap"] = &root.gameObject();
    root.gameObject().SetActive(false);
    ui_.reviveWait = &overlay;
    ui_.reviveWaitHint = &hintGroup;
}

void ScreenLayouts::BuildGameOver() {
    UIGameOver& over =
        Screen<UIGameOver>("UIGameOver", static_cast<int>(ScreenID::GameOver), true, false);
    Transform& content = over.content->transform();
    StageManager* stage = ui_.StageManager;
    UIController* ui = &ui_;
    RectTransform& panel = Panel(content, {0, 120}, {580, 560});
    over.titleBg = &Title(panel.transform(), "GAME OVER", UiArt::kRed);
    Label(Centered("ScoreCaption", panel.transform(), {0, 150}, {400, 50}), "SCORE", 34, kMuted);
    over.txtScore =
        &Label(Centered("Score", panel.transform(), {0, 50}, {480, 160}), "0", 140, kWhite);
    over.txtBestScore = &Label(Centered("Best", panel.transform(), {0, -70}, {520, 60}),
                               "BEST SCORE: 0", 38, UiArt::kYellow);
    RectTransform& stars = Centered("Stars", panel.transform(), {40, -170}, {160, 70});
    over.txtStar = &Label(stars, "0", 48, kWhite, Align::MiddleLeft);
    Picture(Node("Star", stars.transform(), {0, 0.5f}, {0, 0.5f}, {-10, 2}, {56, 56}, {1, 0.5f}),
            "IconStar", UiArt::kYellow)
        .SetRaycastTarget(false);
    ui_.txtStars.push_back(over.txtStar);

    // The caption is composed once, while building: a starReward of 25 gives "+25 STARS", which is
    // also the text when there is no stage. A reward changed afterwards does not alter the label.
    UISimpleButton& video =
        Button("gameover.video", content, {0, -270}, {400, 116}, UiArt::kYellow, "IconVideo",
               "+" + std::to_string(stage ? stage->starReward : 25) + " STARS", false, [stage] {
                   if (stage) stage->WatchVideoPlusStar();
               });
    over.btnVideoAds = &video.gameObject();
    UISimpleButton& home = Button("gameover.home", content, {-190, -450}, {130, 136}, UiArt::kBlue,
                                  "IconHome", "", true, [ui, stage] {
                                      ui->HideGameOverUI();
                                      if (stage) stage->ResetStage();
                                      ui->ShowHomeUI(true);
                                  });
    // The game over screen is hidden first, then the run restarts, and the HUD returns last. A
    // missing stage skips only the restart.
    UISimpleButton& replay = Button("gameover.replay", content, {0, -450}, {170, 178},
                                    UiArt::kGreen, "IconReplay", "", true, [ui, stage] {
                                        ui->HideGameOverUI();
                                        if (stage) stage->RestartGame();
                                        ui->ShowGameUI();
                                    });
    UISimpleButton& shop = Button("gameover.shop", content, {190, -450}, {130, 136}, UiArt::kYellow,
                                  "IconShop", "", true, [ui] { ui->ShowCustomizeThemeUI(); });
    over.btnHome = &home.gameObject();
    over.btnReplay = &replay.gameObject();
    over.btnTheme = &shop.gameObject();
    ui_.gameOverUI = &over;
}

void ScreenLayouts::BuildUnlock() {
    UIUnlock& unlock = Screen<UIUnlock>("UIUnlock", static_cast<int>(ScreenID::Unlock), true, true);
    RectTransform& panel = Panel(unlock.content->transform(), {0, 0}, {600, 660});
    unlock.titleBg = &Title(panel.transform(), "NEW BALL!", UiArt::kGreen);
    // The ring shares the avatar's centre and is 300 wide against 230, so it extends 35 past the
    // avatar box on each side. It is created first to lie behind.
    Picture(Centered("Glow", panel.transform(), {0, 140}, {300, 300}), "UiRing", UiArt::kYellow)
        .SetRaycastTarget(false);
    unlock.imgAvatar =
        &Picture(Centered("Avatar", panel.transform(), {0, 140}, {230, 230}), "", kWhite);
    unlock.imgAvatar->SetPreserveAspect(true);
    unlock.imgAvatar->SetRaycastTarget(false);
    unlock.txtContent =
        &Label(Centered("Desc", panel.transform(), {0, -70}, {540, 110}), "", 32, kWhite);
    // The screen component belongs to the scene, so the handlers can hold its address after this
    // method has returned.
    UIUnlock* screen = &unlock;
    Button("unlock.equip", panel.transform(), {0, -220}, {380, 120}, UiArt::kGreen, "", "EQUIP",
           false, [screen] { screen->OnEquip(); });
    Button("unlock.close", panel.transform(), {260, 300}, {96, 100}, UiArt::kRed, "IconClose", "",
           true, [screen] { screen->Hide(); });
    ui_.unlockUI = &unlock;
}

// A full-screen tap area like the revive wait, except that its text is not in a group of its own
// and the controller gets the root object, not the image.
void ScreenLayouts::BuildResumeWait() {
    RectTransform& root = Stretch("ResumeWait", canvas_.transform());
    Picture(root, "", Color(0, 0, 0, 0.35f));
    Picture(Centered("Tap", root.transform(), {0, -120}, {120, 120}), "IconTap", kWhite)
        .SetRaycastTarget(false);
    Label(Centered("Text", root.transform(), {0, -230}, {600, 60}), "TAP TO RESUME", 44, kWhite);
    auto& tap = root.gameObject().AddComponent<UIBaseInteractive>();
    StageManager* stage = ui_.StageManager;
    // The handler only calls the stage and does not hide this overlay itself; with no stage a tap
    // has no effect.
    tap.onPress.AddPersistentListener([stage] {
        if (stage) stage->HideLuckySpin();
    });
    controls_["resumewait.tap"] = &root.gameObject();
    root.gameObject().SetActive(false);
    ui_.resumeWait = &root.gameObject();
}

}  // namespace hoopfall
