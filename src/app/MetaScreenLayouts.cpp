/*
 * Builds the ball shop, the star shop, the daily bonus and the prize spin as object trees on the
 * canvas, using the helpers of ScreenLayouts. Each builder makes a hidden screen, fills its
 * content, stores pointers to the parts in the screen's component and registers the screen with
 * the UIController. Buttons call back into those components through captured pointers. Afterwards
 * the unlock screen, built elsewhere, gets its decoration, and the screens are put in drawing
 * order, which relies on the members the builders have set. Within a tree, later siblings draw
 * over earlier ones, so the order of creation matters throughout.
 */
#include "app/MetaScreenLayouts.h"

#include <string>

#include "app/ScreenLayouts.h"
#include "art/MetaArt.h"
#include "art/UiArt.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectMask.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "progress/AssetController.h"
#include "rewards/DailyItem.h"
#include "rewards/SpinItem.h"
#include "rewards/UIDailyBonus.h"
#include "rewards/UISpin.h"
#include "rewards/UIStarShop.h"
#include "ui/ShopBallItem.h"
#include "ui/UIBurst.h"
#include "ui/UIController.h"
#include "ui/UIMission.h"
#include "ui/UISimpleButton.h"
#include "ui/UIThemeCustomize.h"
#include "ui/UIUnlock.h"

namespace hoopfall {

using namespace platform;
using Align = Text::Alignment;

namespace {

const Color kWhite = Color::White();
const Color kMuted = Color::FromBytes(150, 160, 190);
const Color kSlot = Color::FromBytes(50, 62, 106);
const Color kGold = Color::FromBytes(255, 206, 84);

constexpr int kGridColumns = 3;
constexpr Vector2 kItemSize{200, 236};
// The step is the card size plus a gap of 20 both ways: 200 + 20 across and 236 + 20 down. Change
// it together with kItemSize, or the cards touch and the selection frame runs into its neighbours.
constexpr Vector2 kItemStep{220, 256};
constexpr float kGridTop = 20.0f;

/// A button built by ScreenLayouts, moved to a corner anchor of its parent.
void Anchor(UISimpleButton& button, Vector2 anchor, Vector2 position) {
    RectTransform& rect = *button.GetComponent<RectTransform>();
    // Both anchors take the same point, so the button keeps its size and the position becomes an
    // offset from that corner. The shop's back button uses {0, 1} and {70, -78}: 70 to the right
    // of the top left corner and 78 below it.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
}

// Looks the text up by the child name "Caption", and gives null when there is no such child or it
// carries no Text.
Text* CaptionOf(UISimpleButton& button) {
    Transform* caption = button.transform().Find("Caption");
    return caption ? caption->gameObject().GetComponent<Text>() : nullptr;
}

/// A looping state that turns `target` once round in `seconds`, on real time.
void AddTurn(GameObject& object, Transform& target, float seconds, float direction) {
    auto& animator = object.AddComponent<Animator>();
    animator.unscaledTime = true;
    Animator::State turn;
    turn.name = "Turn";
    turn.length = seconds;
    turn.loop = true;
    // The state keeps this bare pointer, so the target must live as long as the animator. Rays
    // meets that by putting the animator on the very object it turns.
    Transform* t = &target;
    turn.apply = [t, direction](float time) {
        // The angle goes once round while `time` runs from 0 to 1; at 0.25 with direction -1 it is
        // -90 degrees. The duration comes from the state's length alone.
        t->SetLocalEulerAngles({0, 0, direction * 360.0f * time});
    };
    animator.AddState(std::move(turn));
    animator.Play("Turn");
}

}  // namespace

MetaScreenLayouts::MetaScreenLayouts(ScreenLayouts& layouts, const MetaArt& art)
    : layouts_(layouts), art_(art) {}

// ---- Building blocks ------------------------------------------------------------------------

template <class T>
T& MetaScreenLayouts::Screen(const std::string& name, int screenId, bool zoom, bool shade) {
    // The root is switched off before anything is added, so the screen is put together unseen. The
    // shade is made before the content and therefore lies under it. It is also outside the
    // content's CanvasGroup, so fading or zooming the content leaves the shade as it is. The group
    // starts at alpha 0, ready for a fade in.
    RectTransform& root = layouts_.Stretch(name, layouts_.canvas().transform());
    root.gameObject().SetActive(false);
    if (shade) layouts_.Shade("Shade", root.transform(), 0.6f);
    T& screen = root.gameObject().template AddComponent<T>();
    screen.screenID = static_cast<ScreenID>(screenId);
    screen.tweenType = zoom ? ScreenTween::Zoom : ScreenTween::None;
    RectTransform& content = layouts_.Stretch("Content", root.transform());
    screen.content = &content.gameObject().AddComponent<CanvasGroup>();
    screen.content->SetAlpha(0.0f);
    return screen;
}

// Sizes follow from the 520-wide ribbon. The shop's width of 420 gives a scale of about 0.81, so
// the ribbon is about 107 high and the font size 37.15 is cut to 37. The label's height stays 90
// at every width.
RectTransform& MetaScreenLayouts::Ribbon(Transform& parent, const std::string& text, Color color,
                                         float width) {
    // The ribbon rests across the top edge of its parent, where the title slide ends.
    const float scale = width / 520.0f;
    RectTransform& ribbon =
        layouts_.Node("Title", parent, {0.5f, 1}, {0.5f, 1}, {0, 0}, {width, 132 * scale});
    layouts_.Picture(ribbon, "Ribbon", color).SetRaycastTarget(false);
    Text& label = layouts_.Label(
        layouts_.Centered("Text", ribbon.transform(), {0, 14 * scale}, {width * 0.77f, 90}), text,
        static_cast<int>(46 * scale), kWhite);
    label.SetOutline(Color(0, 0, 0, 0.2f), 2.0f);
    return ribbon;
}

// The star's right edge lies 8 left of the label's box, so the icon hangs outside the 150 width,
// from 62 to 8 left of it. Callers that want the pair to look centred have to shift x to the
// right, as the 20, 24 and 30 passed below do.
RectTransform& MetaScreenLayouts::StarCounter(Transform& parent, float x, float y, Text** text) {
    RectTransform& counter = layouts_.Centered("Stars", parent, {x, y}, {150, 72});
    Text& label = layouts_.Label(counter, "0", 46, kWhite, Align::MiddleLeft);
    layouts_
        .Picture(layouts_.Node("Star", counter.transform(), {0, 0.5f}, {0, 0.5f}, {-8, 2}, {54, 54},
                               {1, 0.5f}),
                 "IconStar", UiArt::kYellow)
        .SetRaycastTarget(false);
    // The label goes into the controller's shared list as well as to the caller, so the counters
    // of different screens can be reached together. `text` may be null when the caller needs no
    // pointer of its own.
    layouts_.ui().txtStars.push_back(&label);
    if (text) *text = &label;
    return counter;
}

// The rect is only a small origin at the parent's centre; a caller that wants the burst elsewhere
// moves it afterwards, as DressUnlock does.
UIBurst& MetaScreenLayouts::Burst(Transform& parent, Color color, int count) {
    RectTransform& rect = layouts_.Centered("Burst", parent, {0, 0}, {10, 10});
    UIBurst& burst = rect.gameObject().AddComponent<UIBurst>();
    burst.sprite = art_.Get("Sparkle");
    burst.SetColor(color);
    burst.count = count;
    return burst;
}

RectTransform& MetaScreenLayouts::Rays(Transform& parent, Vector2 position, float size,
                                       Color color) {
    RectTransform& rays = layouts_.Centered("Rays", parent, position, {size, size});
    // The rays are large and purely decorative, so they are taken out of raycasts and cannot catch
    // a press meant for something else.
    layouts_.Picture(rays, "SunRays", color).SetRaycastTarget(false);
    AddTurn(rays.gameObject(), rays.transform(), 14.0f, -1.0f);
    return rays;
}

// ---- The screens ----------------------------------------------------------------------------

void MetaScreenLayouts::Build(const std::vector<int>& socialBallID, const Sounds& sounds) {
    BuildShop(socialBallID);
    BuildStarShop();
    BuildDailyBonus();
    BuildSpin(sounds);
    DressUnlock();
    OrderScreens();
}

// Fills the shop from top bar to grid. One card is made per catalogue ball, in catalogue order,
// and a card's index serves as the ball's ID when it is compared with `socialBallID`. The shop
// covers the whole canvas with its own backdrop, so it asks for neither shade nor zoom.
void MetaScreenLayouts::BuildShop(const std::vector<int>& socialBallID) {
    ScreenLayouts& L = layouts_;
    UIController& ui = L.ui();
    UIThemeCustomize& shop = Screen<UIThemeCustomize>(
        "UIThemeCustomize", static_cast<int>(ScreenID::Shop), false, false);
    Transform& content = shop.content->transform();
    L.Picture(L.Stretch("Backdrop", content), "HomeBackdrop", kWhite);
    shop.socialBallID = socialBallID;
    shop.missionUI = L.missionUI();

    // The top bar slides in as the title: the back button, the ribbon, and the balance with a
    // way to the star screen.
    RectTransform& top =
        L.Node("Top", content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {720, 250}, {0.5f, 1});
    shop.titleBg = &top;
    // Moved down from the top edge, where Ribbon leaves it, so that it sits inside the 250-high
    // bar.
    Ribbon(top.transform(), "BALLS", UiArt::kYellow, 420).SetAnchoredPosition({0, -82});
    UISimpleButton& back = L.Button("shop.back", top.transform(), {0, 0}, {100, 106}, UiArt::kBlue,
                                    "IconBack", "", true, nullptr);
    Anchor(back, {0, 1}, {70, -78});
    // The button is built without an action, and the shop receives it here to work with.
    shop.btnBack = &back;
    RectTransform& pill =
        L.Node("Balance", top.transform(), {0.5f, 1}, {0.5f, 1}, {0, -196}, {280, 80});
    L.Picture(pill, "UiButton", Color(0, 0, 0, 0.35f));
    StarCounter(pill.transform(), 0, 2, &shop.txtStar);
    L.Button("shop.stars", pill.transform(), {112, 4}, {64, 68}, UiArt::kGreen, "IconPlus", "",
             true, [&ui] { ui.ShowStarShopUI(); });

    // The grid: a masked scroll list below the top bar.
    RectTransform& view = L.Node("Grid", content, {0, 0}, {1, 1}, {0, -130}, {-30, -280});
    // Fully transparent, so nothing shows, but it stays a raycast target, unlike the decorations.
    // That lets the view be hit in the gaps between cards. The view is 280 shorter than the
    // content and its centre is 130 lower: on a 1280-high canvas it spans 10 to 1010 from the
    // bottom, 20 below the top bar.
    L.Picture(view, "", Color(0, 0, 0, 0));
    view.gameObject().AddComponent<RectMask>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    shop.grid = &scroll;
    const AssetController* catalogue = AssetController::Instance();
    // Without a catalogue the count is 0, so the list is empty and the card loop, which reads
    // through `catalogue`, does not run.
    const int count = catalogue ? static_cast<int>(catalogue->ListBallData.size()) : 0;
    // Rounds up to whole rows. Ten balls give (10 + 2) / 3 = 4 rows and a list height of 40 + 4 *
    // 256 = 1064; no balls give 0 rows and only the 40 of margin.
    const int rows = (count + kGridColumns - 1) / kGridColumns;
    RectTransform& list =
        L.Node("List", view.transform(), {0.5f, 1}, {0.5f, 1}, {0, 0},
               {kItemStep.x * kGridColumns, kGridTop * 2 + kItemStep.y * static_cast<float>(rows)},
               {0.5f, 1});
    scroll.SetContent(&list);

    // Made before the cards so that it lies under them and shows as a rim. It is 34 larger than a
    // card, 17 on each side, which stays within the gap of 20.
    shop.imgSelect = &L.Picture(
        L.Centered("Select", list.transform(), {0, 0}, {kItemSize.x + 34, kItemSize.y + 34}),
        "ShopSelect", kWhite);
    shop.imgSelect->SetRaycastTarget(false);

    for (int i = 0; i < count; ++i) {
        const BallData& ball = catalogue->ListBallData[static_cast<size_t>(i)];
        const int column = i % kGridColumns, row = i / kGridColumns;
        // Columns are centred on the list and rows go down from its top edge. Ball 5 is in column
        // 2, row 1, so x = (2 - 1) * 220 = 220 and y = -(20 + 256 * 1.5) = -404.
        const Vector2 at{(static_cast<float>(column) - (kGridColumns - 1) * 0.5f) * kItemStep.x,
                         -(kGridTop + kItemStep.y * (static_cast<float>(row) + 0.5f))};
        RectTransform& rect = L.Node("Item" + std::to_string(i), list.transform(), {0.5f, 1},
                                     {0.5f, 1}, at, kItemSize);
        Image& card = L.Picture(rect, "ShopCard", kWhite);
        auto& button = rect.gameObject().AddComponent<UISimpleButton>();
        // The card covers the list where a finger lands, so its button is told which scroll list
        // it sits in.
        button.draggableRoot = &scroll;
        auto& item = rect.gameObject().AddComponent<ShopBallItem>();
        item.imgState = &card;
        // The order matters to whoever indexes it: the plain card is 0 and the selected one is 1.
        item.stateSprites = {art_.Get("ShopCard"), art_.Get("ShopCardSelected")};
        item.unknownSprite = art_.Get("BallUnknown");
        RectTransform& avatar = L.Centered("Avatar", rect.transform(), {0, 26}, {132, 132});
        item.avatar = &L.Picture(avatar, "", kWhite);
        item.avatar->SetPreserveAspect(true);
        item.avatar->SetRaycastTarget(false);
        // The state is added but not played here, unlike in AddTurn. The card gets the animator
        // through animSpin and decides when the picture turns.
        auto& spin = avatar.gameObject().AddComponent<Animator>();
        spin.unscaledTime = true;
        Animator::State turn;
        turn.name = "Spin";
        turn.length = 2.4f;
        turn.loop = true;
        Transform* picture = &avatar.transform();
        turn.apply = [picture](float t) { picture->SetLocalEulerAngles({0, 0, -360.0f * t}); };
        spin.AddState(std::move(turn));
        item.animSpin = &spin;
        item.txtLabel =
            &L.Label(L.Centered("Label", rect.transform(), {0, -84}, {190, 50}), "", 32, kWhite);
        // Pairs an icon with the address of the card's field for it, so one loop can build the
        // three marks and store each in its place.
        struct Mark {
            GameObject** field;
            const char* icon;
            Color color;
        };
        for (const Mark& m : {Mark{&item.starIcon, "IconStar", UiArt::kYellow},
                              Mark{&item.videoIcon, "IconVideo", UiArt::kRed},
                              Mark{&item.missionIcon, "IconMission", UiArt::kBlue}}) {
            // The three marks share one spot, 26 in from the card's top right corner at {74, 92}.
            // They start hidden, and showing two at once would stack them.
            RectTransform& mark =
                L.Centered("Mark", rect.transform(),
                           {kItemSize.x * 0.5f - 26, kItemSize.y * 0.5f - 26}, {58, 60});
            L.Picture(mark, "UiCircle", m.color).SetRaycastTarget(false);
            L.Picture(L.Centered("Icon", mark.transform(), {0, 3}, {32, 32}), m.icon, kWhite)
                .SetRaycastTarget(false);
            mark.gameObject().SetActive(false);
            *m.field = &mark.gameObject();
        }
        ShopBallItem* target = &item;
        button.onPress.AddPersistentListener([target] { target->OnSelect(); });
        // The go control of the mission screen: a social page for the social balls, a run for
        // the balls won by playing; the daily-login and prize-board balls only inform.
        UIThemeCustomize* owner = &shop;
        // The action receives the position in `socialBallID`, not the ball's ID: if entry 2 holds
        // ball 7, card 7 calls OnMissionSocial(2).
        for (size_t mission = 0; mission < socialBallID.size(); ++mission)
            if (socialBallID[mission] == i)
                item.OnMission.AddPersistentListener(
                    [owner, mission] { owner->OnMissionSocial(static_cast<int>(mission)); });
        // Has to come after the social loop, because the listener count is what tells a social
        // ball from one won by playing. In the other order a social ball would get both actions.
        if (ball.UnlockBy == UnlockConditions::Mission &&
            item.OnMission.GetPersistentEventCount() == 0)
            item.OnMission.AddPersistentListener([owner] { owner->OnMissionPlay(); });
        item.Shop = &shop;
        shop.ballItems.push_back(&item);
        // The card is assembled by hand and not through L.Button, which takes a control name, so
        // its name is entered here: "shop.item.0" for the first ball.
        controls_["shop.item." + std::to_string(i)] = &rect.gameObject();
    }
    ui.customizeThemeUI = &shop;
    shop_ = &shop;
}

// Puts the reward over turning rays and offers a video for it. The rays are made before the
// picture and the amount so that they stay behind both.
void MetaScreenLayouts::BuildStarShop() {
    ScreenLayouts& L = layouts_;
    UIStarShop& starShop =
        Screen<UIStarShop>("UIStarShop", static_cast<int>(ScreenID::StarShop), true, true);
    RectTransform& panel = L.Panel(starShop.content->transform(), {0, 0}, {580, 720});
    starShop.titleBg = &Ribbon(panel.transform(), "FREE STARS", UiArt::kYellow);
    StarCounter(panel.transform(), 20, 240, &starShop.txtStar);
    Rays(panel.transform(), {0, 60}, 430, kGold.WithAlpha(0.55f));
    L.Picture(L.Centered("Reward", panel.transform(), {0, 60}, {232, 232}), "RewardStars", kWhite)
        .SetRaycastTarget(false);
    // The amount is read from the screen's starReward while the label is built; changing the field
    // later does not change this text.
    Text& amount = L.Label(L.Centered("Amount", panel.transform(), {0, -100}, {400, 80}),
                           "+" + std::to_string(starShop.starReward), 64, kGold);
    amount.SetOutline(Color(0, 0, 0, 0.35f), 3.0f);
    L.Label(L.Centered("Hint", panel.transform(), {0, -160}, {520, 44}),
            "Watch a short video for free stars", 26, kMuted);
    UIStarShop* screen = &starShop;
    UISimpleButton& video =
        L.Button("starshop.video", panel.transform(), {0, -262}, {420, 124}, UiArt::kGreen,
                 "IconVideo", "WATCH", false, [screen] { screen->WatchVideoPlusStar(); });
    starShop.btnVideoAds = &video.gameObject();
    L.Button("starshop.close", panel.transform(), {262, 330}, {96, 100}, UiArt::kRed, "IconClose",
             "", true, [screen] { screen->Hide(); });
    L.ui().starShopUI = &starShop;
    starShop_ = &starShop;
}

// Lays out seven day cells, two rows of three and one wide cell below, then the claim buttons. The
// cells hold empty pictures and texts here; only their places, sizes and colours are settled.
void MetaScreenLayouts::BuildDailyBonus() {
    ScreenLayouts& L = layouts_;
    UIDailyBonus& daily =
        Screen<UIDailyBonus>("UIDailyBonus", static_cast<int>(ScreenID::DailyBonus), true, true);
    RectTransform& panel = L.Panel(daily.content->transform(), {0, 30}, {670, 1060});
    daily.titleBg = &Ribbon(panel.transform(), "DAILY BONUS", UiArt::kGreen);
    L.Label(L.Centered("Hint", panel.transform(), {0, 440}, {600, 40}),
            "Come back every day for bigger rewards!", 26, kMuted);
    RectTransform& pill = L.Centered("Balance", panel.transform(), {0, 376}, {230, 74});
    L.Picture(pill, "UiButton", Color(0, 0, 0, 0.35f));
    StarCounter(pill.transform(), 24, 2, &daily.txtStar);
    daily.starSprite = art_.Get("RewardStars");

    // The glow around the cell claimed next, under the cells.
    RectTransform& glow = L.Centered("Today", panel.transform(), {0, 0}, {220, 266});
    L.Picture(glow, "ShopSelect", UiArt::kGreen).SetRaycastTarget(false);
    daily.todayFrame = &glow;

    // Entry i is day i + 1. Day 5 has i = 4, so it lands in the middle column at x = -205 + 205 =
    // 0 and in the second row at y = -42. Day 7 leaves the grid for the wide cell at y = -268.
    for (int i = 0; i < 7; ++i) {
        const bool week = i == 6;
        const Vector2 size = week ? Vector2{610, 196} : Vector2{192, 236};
        const Vector2 at =
            week ? Vector2{0, -268}
                 : Vector2{-205.0f + 205.0f * static_cast<float>(i % 3), i < 3 ? 206.0f : -42.0f};
        RectTransform& rect =
            L.Centered("Day" + std::to_string(i + 1), panel.transform(), at, size);
        L.Picture(rect, "DailyCell", week ? Color::FromBytes(120, 84, 200) : kSlot)
            .SetRaycastTarget(false);
        auto& cell = rect.gameObject().AddComponent<DailyItem>();
        const float top = size.y * 0.5f;
        cell.txtName = &L.Label(
            L.Centered("Name", rect.transform(), {0, top - 30}, {size.x - 20, 40}), "", 28, kWhite);
        const Vector2 picture = week ? Vector2{140, 140} : Vector2{112, 112};
        const Vector2 pictureAt = week ? Vector2{-150, -14} : Vector2{0, 2};
        cell.avatar =
            &L.Picture(L.Centered("Avatar", rect.transform(), pictureAt, picture), "", kWhite);
        cell.avatar->SetPreserveAspect(true);
        cell.avatar->SetRaycastTarget(false);
        // In the small cells the caption sits 36 above the bottom edge, at -118 + 36 = -82. In the
        // wide cell it stands to the right of the picture.
        const Vector2 captionAt = week ? Vector2{90, -14} : Vector2{0, -top + 36};
        cell.txtContent = &L.Label(
            L.Centered("Content", rect.transform(), captionAt, {week ? 300.0f : 180.0f, 56}), "",
            week ? 56 : 36, kGold);
        cell.txtContent->SetOutline(Color(0, 0, 0, 0.3f), 2.0f);
        // A ball day says so where a star day shows its amount.
        RectTransform& badge = L.Centered("NewBall", rect.transform(), captionAt,
                                          week ? Vector2{260, 70} : Vector2{170, 48});
        L.Picture(badge, "UiButton", UiArt::kRed).SetRaycastTarget(false);
        L.Label(L.Centered("Text", badge.transform(), {0, 3}, badge.sizeDelta()), "NEW BALL",
                week ? 34 : 24, kWhite);
        badge.gameObject().SetActive(false);
        cell.ballBadge = &badge.gameObject();
        // Added last so that it covers the rest of the cell. It reuses the cell's own picture in
        // translucent black, so the dimming follows the cell's shape, and it stays hidden until
        // the day counts as claimed.
        RectTransform& done = L.Stretch("Done", rect.transform());
        L.Picture(done, "DailyCell", Color(0, 0, 0, 0.45f)).SetRaycastTarget(false);
        L.Picture(L.Centered("Check", done.transform(), {0, 0}, {96, 96}), "DailyCheck", kWhite)
            .SetRaycastTarget(false);
        done.gameObject().SetActive(false);
        cell.dailyDone = &done.gameObject();
        daily.dailyItems[static_cast<size_t>(i)] = &cell;
    }
    // Created after the cells, so the sparkles fly over them, and before the buttons, which stay
    // on top.
    daily.eClaim = &Burst(panel.transform(), kGold, 28);

    UIDailyBonus* screen = &daily;
    UISimpleButton& claim =
        L.Button("daily.claim", panel.transform(), {-185, -436}, {240, 112}, UiArt::kBlue, "",
                 "CLAIM", false, [screen] { screen->Claim(); });
    daily.btnClaim = &claim.gameObject();
    UISimpleButton& twice =
        L.Button("daily.claim2x", panel.transform(), {140, -436}, {340, 112}, UiArt::kYellow,
                 "IconVideo", "CLAIM x2", false, [screen] { screen->Claim2X(); });
    daily.btnClaim2x = &twice.gameObject();
    // The video button's caption is fetched from the finished button so that the screen can change
    // its wording; the field is null if the caption is not found.
    daily.txtClaim2x = CaptionOf(twice);
    L.Button("daily.close", panel.transform(), {300, 500}, {96, 100}, UiArt::kRed, "IconClose", "",
             true, [screen] { screen->Hide(); });
    L.ui().dailyBonusUI = &daily;
    daily_ = &daily;
}

// Builds the prize board: four slots, a frame that marks one of them, and two buttons sharing one
// place. A slot's index is the same in `slots` and in spinItems, so the path of the frame depends
// on the order of the positions.
void MetaScreenLayouts::BuildSpin(const Sounds& sounds) {
    ScreenLayouts& L = layouts_;
    UISpin& spin = Screen<UISpin>("UISpin", static_cast<int>(ScreenID::Spin), true, true);
    RectTransform& panel = L.Panel(spin.content->transform(), {0, 20}, {650, 1000});
    spin.titleBg = &Ribbon(panel.transform(), "LUCKY SPIN", UiArt::kRed);
    StarCounter(panel.transform(), 30, 392, &spin.txtStar);
    spin.sfxSpin = sounds.spin;
    spin.sfxSpinReward = sounds.spinReward;
    spin.starSprite = art_.Get("RewardStars");

    // Slots go round clockwise, so the highlight circles the board.
    const Vector2 slots[] = {{-152, 182}, {152, 182}, {152, -170}, {-152, -170}};
    for (int i = 0; i < 4; ++i) {
        RectTransform& rect =
            L.Centered("Slot" + std::to_string(i), panel.transform(), slots[i], {290, 336});
        L.Picture(rect, "SpinSlot", kSlot).SetRaycastTarget(false);
        L.Picture(L.Centered("Glow", rect.transform(), {0, 20}, {250, 250}), "SunRays",
                  kWhite.WithAlpha(0.18f))
            .SetRaycastTarget(false);
        RectTransform& avatar = L.Centered("Avatar", rect.transform(), {0, 24}, {231, 232});
        auto& slot = rect.gameObject().AddComponent<SpinItem>();
        slot.avatar = &L.Picture(avatar, "", kWhite);
        slot.avatar->SetPreserveAspect(true);
        slot.avatar->SetRaycastTarget(false);
        slot.txtItemName =
            &L.Label(L.Centered("Name", rect.transform(), {0, -128}, {260, 60}), "", 48, kGold);
        slot.txtItemName->SetOutline(Color(0, 0, 0, 0.35f), 3.0f);
        // Takes the same place as the prize name, so only one of the two should be visible; the
        // badge starts hidden.
        RectTransform& badge = L.Centered("NewBall", rect.transform(), {0, -128}, {200, 54});
        L.Picture(badge, "UiButton", UiArt::kRed).SetRaycastTarget(false);
        L.Label(L.Centered("Text", badge.transform(), {0, 3}, {200, 54}), "NEW BALL", 28, kWhite);
        badge.gameObject().SetActive(false);
        slot.ballBadge = &badge.gameObject();
        spin.spinItems[static_cast<size_t>(i)] = &slot;
    }
    // The frame starts on slot 0 and reaches 18 beyond it on each side, more than the gaps of 14
    // and 16 between slots. Being made after the slots keeps its rim above the neighbours it
    // overlaps.
    spin.select = &L.Picture(L.Centered("Select", panel.transform(), slots[0], {326, 372}),
                             "SpinSelect", kGold);
    spin.select->SetRaycastTarget(false);
    spin.effect = &Burst(panel.transform(), kGold, 30);

    UISpin* screen = &spin;
    UISimpleButton& go =
        L.Button("spin.spin", panel.transform(), {0, -410}, {380, 124}, UiArt::kGreen, "IconPlay",
                 "SPIN", false, [screen] { screen->Spin(); });
    // The screen holds the button through a CanvasGroup, which acts on the background, icon and
    // caption together.
    spin.btnSpin = &go.gameObject().AddComponent<CanvasGroup>();
    UISimpleButton& again =
        L.Button("spin.again", panel.transform(), {0, -410}, {440, 124}, UiArt::kYellow,
                 "IconVideo", "ONE MORE", false, [screen] { screen->SpinAgain(); });
    spin.btnAgain = &again.gameObject().AddComponent<CanvasGroup>();
    // Lies exactly where the spin button is, so it starts switched off.
    again.gameObject().SetActive(false);
    UIController* ui = &L.ui();
    // Closing goes through the controller's HideSpinUI, not through the screen's own Hide as on
    // the star and daily screens.
    L.Button("spin.close", panel.transform(), {292, 462}, {96, 100}, UiArt::kRed, "IconClose", "",
             true, [ui] { ui->HideSpinUI(); });
    L.ui().spinUI = &spin;
    spin_ = &spin;
}

// Adds turning rays and a burst to the unlock screen. It finds its places by the child names
// "Panel" and "Glow" and returns without a change if the screen, its content or either child is
// absent, so renaming them drops the decoration silently.
void MetaScreenLayouts::DressUnlock() {
    UIUnlock* unlock = layouts_.ui().unlockUI;
    if (!unlock || !unlock->content) return;
    Transform* panel = unlock->content->transform().Find("Panel");
    Transform* glow = panel ? panel->Find("Glow") : nullptr;
    if (!panel || !glow) return;
    RectTransform& rays = Rays(*panel, {0, 140}, 460, kGold.WithAlpha(0.5f));
    // New children come last and would cover the panel's contents. Taking the glow's index moves
    // the rays down beside it in the drawing order.
    rays.transform().SetSiblingIndex(glow->GetSiblingIndex());
    UIBurst& burst = Burst(*panel, kGold, 32);
    // Centres the burst on the rays, which were placed at the same {0, 140}.
    burst.transform().SetLocalPosition({0, 140, 0});
    unlock->eStar = &burst;
}

void MetaScreenLayouts::OrderScreens() {
    // Bottom to top over what ScreenLayouts built: the shop over the game-over screen, the
    // mission and star screens over the shop, then the prize board and the daily bonus; the
    // unlock and rate screens, the resume overlay and the start-up cover stay on top.
    UIController& ui = layouts_.ui();
    // Each call moves its screen to the very end, so the calls below run from bottom to top and
    // the final one wins. A missing screen is skipped without disturbing the others.
    auto last = [](Component* c) {
        if (c) c->transform().SetAsLastSibling();
    };
    last(shop_);
    last(layouts_.missionUI());
    last(starShop_);
    last(spin_);
    last(daily_);
    last(ui.unlockUI);
    last(ui.rateUI);
    if (ui.resumeWait) ui.resumeWait->transform().SetAsLastSibling();
    last(ui.cover);
}

}  // namespace hoopfall
