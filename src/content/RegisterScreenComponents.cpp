/*
 * Registers the canvas, control, screen, controller and feedback types, so that JSON values can
 * set their fields by name. RegisterScreenComponents passes one registry through five group
 * functions, and small templates add the fields that several types share. Plain members are bound
 * by pointer, values that need a setter go through a lambda, and values with rules of their own,
 * such as animator states or fixed lists, have a Custom reader. Those lambdas and readers only run
 * later, when a value is applied to a component. They report bad input through FieldError and
 * count on it not returning.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "content/ComponentRegistry.h"
#include "content/ScreenFieldCodecs.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectMask.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "rewards/DailyItem.h"
#include "rewards/SpinItem.h"
#include "rewards/UIDailyBonus.h"
#include "rewards/UISpin.h"
#include "rewards/UIStarShop.h"
#include "ui/BonusTextAnimCallback.h"
#include "ui/DigitalClock.h"
#include "ui/RevivalOptionUI.h"
#include "ui/ScorePop.h"
#include "ui/ScreenFlash.h"
#include "ui/ShopBallItem.h"
#include "ui/StarFlight.h"
#include "ui/StreakLabel.h"
#include "ui/TutorialHint.h"
#include "ui/UIAnimationPoses.h"
#include "ui/UIBlink.h"
#include "ui/UIBurst.h"
#include "ui/UIController.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIHome.h"
#include "ui/UIInputField.h"
#include "ui/UIMission.h"
#include "ui/UIPause.h"
#include "ui/UIRateUs.h"
#include "ui/UIRow.h"
#include "ui/UISettings.h"
#include "ui/UISimpleButton.h"
#include "ui/UIThemeCustomize.h"
#include "ui/UIToggleSpriteSwap.h"
#include "ui/UIUnlock.h"

namespace hoopfall {

using namespace platform;

namespace {

/// The two faces labels are drawn in.
constexpr std::string_view kRegularFont = "DejaVu Sans";
// Text content may name only these two faces. The "font" reader of Text turns the choice into a
// bold flag, so a third face would need more than another constant.
constexpr std::string_view kBoldFont = "DejaVu Sans Bold";

/// A list of exactly N references, for the fixed rows of a screen (seven days, four slots).
template <class T, size_t N>
void ReadFixed(const nlohmann::json& j, const BuildContext& ctx, std::array<T*, N>& out) {
    // The list is read into a temporary vector first, because its length is unknown until the JSON
    // has been read, while out has a fixed size.
    std::vector<T*> list;
    FieldCodec<std::vector<T*>>::Read(j, ctx, list);
    // This check has to stay before the copy: with N = 4, a list of five would write past the end
    // of out, and a list of three would leave the last slot unset.
    if (list.size() != N) FieldError(ctx, "must list " + std::to_string(N) + " objects");
    std::copy(list.begin(), list.end(), out.begin());
}

/// An animator state: `{"name": "Spin", "pose": "TurnClockwise", "length": 2.4, "loop": true}`.
void ReadStates(Animator& animator, const nlohmann::json& j, const BuildContext& ctx) {
    // An object also has a size in this JSON library, so without this check its keys would be
    // counted as states and then indexed by number.
    if (!j.is_array()) FieldError(ctx, "must be a list of states");
    for (size_t i = 0; i < j.size(); ++i) {
        // Errors inside the loop carry the position of the state, so a fault in the third state is
        // reported under "[2]".
        const BuildContext at = ctx.At("[" + std::to_string(i) + "]");
        const nlohmann::json& s = j[i];
        if (!s.is_object()) FieldError(at, "must be an object with name, pose and length");
        // Unknown keys are refused so that a typo can't pass unnoticed: "lenght": 2.4 would
        // otherwise be skipped and the state would run for the default 1 second.
        for (const auto& [key, value] : s.items())
            if (key != "name" && key != "pose" && key != "length" && key != "loop")
                FieldError(at.At(key), "is not a key of a state (name, pose, length, loop)");
        std::string name, pose;
        // The defaults are set anew for each state, so one without a length gets 1 second and not
        // the length of the state before it.
        float length = 1.0f;
        bool loop = false;
        // A missing name or pose is passed on as JSON null under the path of its key, so both keys
        // go through the string codec whether or not they are present.
        FieldCodec<std::string>::Read(s.value("name", nlohmann::json()), at.At("name"), name);
        FieldCodec<std::string>::Read(s.value("pose", nlohmann::json()), at.At("pose"), pose);
        // The key is tested first because s is const, and indexing a const JSON object with a
        // missing key is undefined behaviour.
        if (s.contains("length")) FieldCodec<float>::Read(s["length"], at.At("length"), length);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // lengths.
        if (!(length > 0.0f)) FieldError(at.At("length"), "must be more than 0 seconds");
        if (s.contains("loop")) FieldCodec<bool>::Read(s["loop"], at.At("loop"), loop);
        // The accepted poses come from UIAnimationPoses, so a pose added to that list is accepted
        // here and named in the error text without an edit.
        const auto& poses = UIAnimationPoses::Names();
        if (std::find(poses.begin(), poses.end(), pose) == poses.end()) {
            std::string all;
            // Puts a comma before every name but the first, so poses A and B give "must be one of
            // A, B".
            for (std::string_view p : poses) all += (all.empty() ? "" : ", ") + std::string(p);
            FieldError(at.At("pose"), "must be one of " + all);
        }
        // The pose name has been checked by now, so an empty result is taken to mean that the pose
        // needs a Text. That Text must be on the object by the time the states are read.
        auto state = UIAnimationPoses::Make(animator.gameObject(), name, pose, length, loop);
        if (!state)
            FieldError(at.At("pose"), "\"" + pose + "\" needs a Text on the animator's object");
        // States are added one at a time: if the third one is refused, the first two are already
        // on the animator. The dereference is valid only because the empty case was dealt with
        // above.
        animator.AddState(std::move(*state));
    }
}

// Adds the two keys shared by Image, Text and UIBurst. G must offer SetColor and SetRaycastTarget.
template <class G>
void GraphicFields(ComponentRegistry::EntryBuilder<G>& b) {
    // The word "template" is required: the type of b depends on G, so without it the compiler
    // would read the "<" after Property as a less-than sign.
    b.template Property<Color>("color", [](G& g, Color v) {
         g.SetColor(v);
     }).template Property<bool>("raycastTarget", [](G& g, bool v) { g.SetRaycastTarget(v); });
}

// Adds the press and drag settings to a control type. It is called once for each of the three
// types that have them, since every entry lists its own fields.
template <class C>
void ControlFields(ComponentRegistry::EntryBuilder<C>& b) {
    // The key "control" is bound to the member controlName. It is the one key here that differs
    // from its member, so searching for the member name won't find its uses in content.
    b.Field("control", &C::controlName)
        .Field("IsOneTimeInteractable", &C::IsOneTimeInteractable)
        .Field("maxPressThresholdX", &C::maxPressThresholdX)
        .Field("maxPressThresholdY", &C::maxPressThresholdY)
        .Field("maxDragThresholdX", &C::maxDragThresholdX)
        .Field("maxDragThresholdY", &C::maxDragThresholdY)
        .Field("draggableRoot", &C::draggableRoot);
}

// Shared by DailyItem and SpinItem. C needs members called avatar and ballBadge, and a type
// without them fails to compile.
template <class C>
void RewardCellFields(ComponentRegistry::EntryBuilder<C>& b) {
    b.Field("avatar", &C::avatar).Field("ballBadge", &C::ballBadge);
}

// Opens the entry of a screen type with the four common fields and returns the builder, so that
// calls in RegisterScreens can chain the screen's own fields.
template <class S>
ComponentRegistry::EntryBuilder<S> Screen(ComponentRegistry& r, std::string type) {
    auto b = r.Register<S>(std::move(type));
    b.Field("screenID", &S::screenID)
        .Field("tweenType", &S::tweenType)
        .Field("content", &S::content)
        .Field("titleBg", &S::titleBg);
    return b;
}

// Most keys here call a setter instead of writing a member, so whatever the component does in its
// setter also happens when content sets the value.
void RegisterCanvasComponents(ComponentRegistry& r) {
    // "anchor" is a shorthand that gives both corners the same point: [0.5, 1] sets the minimum
    // and the maximum to (0.5, 1). If it is combined with anchorMin or anchorMax, the value
    // applied last wins.
    r.Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin", [](RectTransform& t, Vector2 v) { t.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax", [](RectTransform& t, Vector2 v) { t.SetAnchorMax(v); })
        .Property<Vector2>("anchor", [](RectTransform& t, Vector2 v) { t.SetAnchors(v, v); })
        .Property<Vector2>("pivot", [](RectTransform& t, Vector2 v) { t.SetPivot(v); })
        .Property<Vector2>("sizeDelta", [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); })
        .Property<Vector2>("anchoredPosition",
                           [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); });
    {
        // The builder has a name here because GraphicFields takes it by reference, and the braces
        // let the next type use the name b again.
        auto b = r.Register<Image>("Image");
        // A picture drawn with borders is sliced unless the image says otherwise.
        b.Property<std::shared_ptr<Sprite>>("sprite",
                                            [](Image& i, std::shared_ptr<Sprite> v) {
                                                // This must be read before the move below, which
                                                // leaves v empty. A null sprite counts as not sliced
                                                // and is still passed to SetSprite.
                                                const bool sliced = v && v->sliced();
                                                i.SetSprite(std::move(v));
                                                // Only the type Simple is replaced, so another type
                                                // applied before the sprite is kept. An imageType
                                                // applied after the sprite replaces the choice made
                                                // here.
                                                if (sliced && i.type() == Image::Type::Simple)
                                                    i.SetType(Image::Type::Sliced);
                                            })
            .Property<Image::Type>("imageType", [](Image& i, Image::Type v) { i.SetType(v); })
            .Property<Image::FillMethod>("fillMethod",
                                         [](Image& i, Image::FillMethod v) { i.SetFillMethod(v); })
            .Property<Image::Origin>("fillOrigin",
                                     [](Image& i, Image::Origin v) { i.SetFillOrigin(v); })
            .Property<bool>("fillClockwise", [](Image& i, bool v) { i.SetFillClockwise(v); })
            .Property<float>("fillAmount", [](Image& i, float v) { i.SetFillAmount(v); })
            .Property<bool>("preserveAspect", [](Image& i, bool v) { i.SetPreserveAspect(v); });
        GraphicFields(b);
    }
    {
        auto b = r.Register<Text>("Text");
        // Outline and shadow each have one setter for two values, so each key reads the other half
        // back and passes it along. With a width of 2 already set, applying a colour calls
        // SetOutline with that colour and 2, so the two keys can come in either order.
        b.Property<std::string>("text", [](Text& t, std::string v) { t.SetText(v); })
            .Custom("font",
                    [](Text& t, const nlohmann::json& j, const BuildContext& ctx) {
                        std::string name;
                        FieldCodec<std::string>::Read(j, ctx, name);
                        // Any other name is an error, so a misspelt face can't silently turn into
                        // the regular one.
                        if (name != kRegularFont && name != kBoldFont)
                            FieldError(ctx, "must be \"" + std::string(kRegularFont) + "\" or \"" +
                                                std::string(kBoldFont) + "\"");
                        // The name itself isn't stored: the bold face sets the flag and the
                        // regular face clears it.
                        t.SetBold(name == kBoldFont);
                    })
            .Property<int>("fontSize", [](Text& t, int v) { t.SetFontSize(v); })
            .Property<Text::Alignment>("alignment",
                                       [](Text& t, Text::Alignment v) { t.SetAlignment(v); })
            .Property<Color>("outlineColor",
                             [](Text& t, Color v) { t.SetOutline(v, t.outlineWidth()); })
            .Property<float>("outlineWidth",
                             [](Text& t, float v) { t.SetOutline(t.outlineColor(), v); })
            .Property<Color>("shadowColor",
                             [](Text& t, Color v) { t.SetShadow(v, t.shadowOffset()); })
            .Property<Vector2>("shadowOffset",
                               [](Text& t, Vector2 v) { t.SetShadow(t.shadowColor(), v); });
        GraphicFields(b);
    }
    r.Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", [](CanvasGroup& g, float v) { g.SetAlpha(v); })
        .Property<bool>("interactable", [](CanvasGroup& g, bool v) { g.SetInteractable(v); })
        .Property<bool>("blocksRaycasts", [](CanvasGroup& g, bool v) { g.SetBlocksRaycasts(v); });
    // Has no fields, but needs an entry so that it can be found by name. Setting any field on it
    // is refused.
    r.Register<RectMask>("RectMask");
    r.Register<ScrollRect>("ScrollRect")
        .Property<RectTransform*>("content",
                                  [](ScrollRect& s, RectTransform* v) { s.SetContent(v); })
        .Property<RectTransform*>("viewport",
                                  [](ScrollRect& s, RectTransform* v) { s.SetViewport(v); })
        .Property<bool>("horizontal", [](ScrollRect& s, bool v) { s.SetHorizontal(v); })
        .Property<bool>("vertical", [](ScrollRect& s, bool v) { s.SetVertical(v); })
        .Property<ScrollRect::MovementType>(
            "movementType", [](ScrollRect& s, ScrollRect::MovementType v) { s.SetMovementType(v); })
        .Property<float>("elasticity", [](ScrollRect& s, float v) { s.SetElasticity(v); })
        .Property<bool>("inertia", [](ScrollRect& s, bool v) { s.SetInertia(v); })
        .Property<float>("decelerationRate",
                         [](ScrollRect& s, float v) { s.SetDecelerationRate(v); });
    // "play" has to be applied after "states", because it accepts only a state the animator
    // already holds.
    r.Register<Animator>("Animator")
        .Field("unscaledTime", &Animator::unscaledTime)
        .Custom("states", ReadStates)
        .Custom("play", [](Animator& a, const nlohmann::json& j, const BuildContext& ctx) {
            std::string name;
            FieldCodec<std::string>::Read(j, ctx, name);
            // Checked before Play so that a wrong name is reported with its place in the content.
            if (!a.HasState(name)) FieldError(ctx, "names no state of this animator");
            a.Play(name);
        });
}

// Covers buttons, toggles, text input and the smaller pieces that screens are put together from,
// including the cells of the shop, daily and spin screens.
void RegisterControls(ComponentRegistry& r) {
    {
        auto b = r.Register<UIBaseInteractive>("UIBaseInteractive");
        ControlFields(b);
    }
    {
        auto b = r.Register<UISimpleButton>("UISimpleButton");
        ControlFields(b);
        b.Field("avatar", &UISimpleButton::avatar)
            .Field("spritePressed", &UISimpleButton::spritePressed)
            .Field("soundOn", &UISimpleButton::soundOn);
    }
    {
        // The sprites are plain members, while isOn goes through SetIsOn, so applying it runs the
        // toggle's own code.
        auto b = r.Register<UIToggleSpriteSwap>("UIToggleSpriteSwap");
        ControlFields(b);
        b.Field("avatar", &UIToggleSpriteSwap::avatar)
            .Field("spriteOn", &UIToggleSpriteSwap::spriteOn)
            .Field("spriteOff", &UIToggleSpriteSwap::spriteOff)
            .Property<bool>("isOn", [](UIToggleSpriteSwap& t, bool v) { t.SetIsOn(v); });
    }
    r.Register<UIInputField>("UIInputField")
        .Field("textComponent", &UIInputField::textComponent)
        .Property<std::string>("text",
                               [](UIInputField& f, std::string v) { f.SetTextWithoutNotify(v); });
    r.Register<DigitalClock>("DigitalClock")
        .Field("IsCountDown", &DigitalClock::IsCountDown)
        .Field("IsAutoStart", &DigitalClock::IsAutoStart)
        .Field("TxtTimer", &DigitalClock::TxtTimer)
        .Field("timeFormat", &DigitalClock::timeFormat)
        .Field("IsSingleUnit", &DigitalClock::IsSingleUnit)
        .Field("TotalTimeCount", &DigitalClock::TotalTimeCount);
    r.Register<BonusTextAnimCallback>("BonusTextAnimCallback")
        .Field("id", &BonusTextAnimCallback::id);
    {
        // Besides its own six fields, UIBurst takes color and raycastTarget from GraphicFields, as
        // Image and Text do.
        auto b = r.Register<UIBurst>("UIBurst");
        b.Field("sprite", &UIBurst::sprite)
            .Field("count", &UIBurst::count)
            .Field("speed", &UIBurst::speed)
            .Field("lifetime", &UIBurst::lifetime)
            .Field("size", &UIBurst::size)
            .Field("gravity", &UIBurst::gravity);
        GraphicFields(b);
    }
    r.Register<UIRow>("UIRow").Field("spacing", &UIRow::spacing).Field("fitText", &UIRow::fitText);
    r.Register<UIBlink>("UIBlink")
        .Field("alpha", &UIBlink::alpha)
        .Field("duration", &UIBlink::duration);
    r.Register<ShopBallItem>("ShopBallItem")
        .Field("txtLabel", &ShopBallItem::txtLabel)
        .Field("avatar", &ShopBallItem::avatar)
        .Field("unknownSprite", &ShopBallItem::unknownSprite)
        .Field("missionIcon", &ShopBallItem::missionIcon)
        .Field("starIcon", &ShopBallItem::starIcon)
        .Field("videoIcon", &ShopBallItem::videoIcon)
        .Field("imgState", &ShopBallItem::imgState)
        .Custom("stateSprites",
                [](ShopBallItem& item, const nlohmann::json& j, const BuildContext& ctx) {
                    // The list codec reads the pictures into a vector, and the member is filled
                    // only once the count is known to be right.
                    std::vector<std::shared_ptr<Sprite>> sprites;
                    FieldCodec<std::vector<std::shared_ptr<Sprite>>>::Read(j, ctx, sprites);
                    // Exactly two are needed because both indexes are read below: a list of one
                    // would be read past its end, and a third picture would be dropped without
                    // notice.
                    if (sprites.size() != 2)
                        FieldError(ctx, "must name two pictures: the card, then the card in use");
                    // The order carries meaning: index 0 is the ordinary card and index 1 the card
                    // in use, so swapping them in content swaps the two looks.
                    item.stateSprites = {sprites[0], sprites[1]};
                })
        .Field("animSpin", &ShopBallItem::animSpin);
    {
        auto b = r.Register<DailyItem>("DailyItem");
        RewardCellFields(b);
        b.Field("txtName", &DailyItem::txtName)
            .Field("txtContent", &DailyItem::txtContent)
            .Field("dailyDone", &DailyItem::dailyDone)
            .Field("headingColor", &DailyItem::headingColor);
    }
    {
        auto b = r.Register<SpinItem>("SpinItem");
        RewardCellFields(b);
        b.Field("txtItemName", &SpinItem::txtItemName);
    }
}

// Every screen starts with the four fields from Screen, so only what is particular to it is listed
// here. UIGame, for example, has seven keys: those four and three of its own.
void RegisterScreens(ComponentRegistry& r) {
    Screen<UIGame>(r, "UIGame")
        .Field("btnPause", &UIGame::btnPause)
        .Field("txtScore", &UIGame::txtScore)
        .Field("txtStars", &UIGame::txtStars);
    Screen<UIHome>(r, "UIHome")
        .Field("btnPlay", &UIHome::btnPlay)
        .Field("bottomButtons", &UIHome::bottomButtons)
        .Field("bottomButtonGroups", &UIHome::bottomButtonGroups)
        .Field("inpLevelSelect", &UIHome::inpLevelSelect)
        .Field("tapToPlay", &UIHome::tapToPlay)
        .Field("btnWatchBest", &UIHome::btnWatchBest)
        .Field("logo", &UIHome::logo)
        .Field("txtStar", &UIHome::txtStar);
    // This screen and the next add nothing of their own and have just the four shared keys.
    Screen<UIPause>(r, "UIPause");
    Screen<UIRateUs>(r, "UIRateUs");
    Screen<UISettings>(r, "UISettings")
        .Field("tgSound", &UISettings::tgSound)
        .Field("tgVibration", &UISettings::tgVibration);
    Screen<UIMission>(r, "UIMission")
        .Field("imgAvatar", &UIMission::imgAvatar)
        .Field("txtDesc", &UIMission::txtDesc)
        .Field("txtProgress", &UIMission::txtProgress)
        .Field("progress", &UIMission::progress)
        .Field("btnGo", &UIMission::btnGo);
    Screen<RevivalOptionUI>(r, "RevivalOptionUI")
        .Field("imgRevivalOption", &RevivalOptionUI::imgRevivalOption)
        .Field("btnSkip", &RevivalOptionUI::btnSkip)
        .Field("btnRevive", &RevivalOptionUI::btnRevive)
        .Field("group0", &RevivalOptionUI::group0)
        .Field("group1", &RevivalOptionUI::group1)
        .Field("buttons", &RevivalOptionUI::buttons)
        .Field("switchObject", &RevivalOptionUI::switchObject)
        .Field("sfxWait", &RevivalOptionUI::sfxWait);
    Screen<UIGameOver>(r, "UIGameOver")
        .Field("btnHome", &UIGameOver::btnHome)
        .Field("btnReplay", &UIGameOver::btnReplay)
        .Field("btnTheme", &UIGameOver::btnTheme)
        .Field("btnVideoAds", &UIGameOver::btnVideoAds)
        .Field("btnWatch", &UIGameOver::btnWatch)
        .Field("txtBestScore", &UIGameOver::txtBestScore)
        .Field("txtScore", &UIGameOver::txtScore)
        .Field("txtStar", &UIGameOver::txtStar)
        .Field("txtStarReward", &UIGameOver::txtStarReward);
    Screen<UIUnlock>(r, "UIUnlock")
        .Field("imgAvatar", &UIUnlock::imgAvatar)
        .Field("txtContent", &UIUnlock::txtContent)
        .Field("eStar", &UIUnlock::eStar);
    Screen<UIThemeCustomize>(r, "UIThemeCustomize")
        .Field("btnBack", &UIThemeCustomize::btnBack)
        .Field("imgSelect", &UIThemeCustomize::imgSelect)
        .Field("missionUI", &UIThemeCustomize::missionUI)
        .Field("txtStar", &UIThemeCustomize::txtStar)
        .Field("grid", &UIThemeCustomize::grid)
        .Field("itemTemplate", &UIThemeCustomize::itemTemplate)
        .Field("gridColumns", &UIThemeCustomize::gridColumns)
        .Field("itemStep", &UIThemeCustomize::itemStep)
        .Field("gridTop", &UIThemeCustomize::gridTop);
    Screen<UIStarShop>(r, "UIStarShop")
        .Field("btnVideoAds", &UIStarShop::btnVideoAds)
        .Field("starReward", &UIStarShop::starReward)
        .Field("txtStar", &UIStarShop::txtStar)
        .Field("txtReward", &UIStarShop::txtReward);
    // dailyItems needs a Custom reader because its length is part of its type. ReadFixed deduces N
    // from the member, so resizing that array also changes the count that content must supply.
    Screen<UIDailyBonus>(r, "UIDailyBonus")
        .Custom("dailyItems", [](UIDailyBonus& d, const nlohmann::json& j,
                                 const BuildContext& ctx) { ReadFixed(j, ctx, d.dailyItems); })
        .Field("starSprite", &UIDailyBonus::starSprite)
        .Field("eClaim", &UIDailyBonus::eClaim)
        .Field("btnClaim", &UIDailyBonus::btnClaim)
        .Field("btnClaim2x", &UIDailyBonus::btnClaim2x)
        .Field("txtClaim2x", &UIDailyBonus::txtClaim2x)
        .Field("txtStar", &UIDailyBonus::txtStar)
        .Field("todayFrame", &UIDailyBonus::todayFrame);
    // spinItems is read the same way as dailyItems, with its own N. The other keys are bound
    // directly to members.
    Screen<UISpin>(r, "UISpin")
        .Custom("spinItems", [](UISpin& s, const nlohmann::json& j,
                                const BuildContext& ctx) { ReadFixed(j, ctx, s.spinItems); })
        .Field("select", &UISpin::select)
        .Field("btnSpin", &UISpin::btnSpin)
        .Field("btnAgain", &UISpin::btnAgain)
        .Field("starSprite", &UISpin::starSprite)
        .Field("txtStar", &UISpin::txtStar)
        .Field("effect", &UISpin::effect)
        .Field("sfxSpin", &UISpin::sfxSpin)
        .Field("sfxSpinReward", &UISpin::sfxSpinReward)
        .Field("delay", &UISpin::delay)
        .Field("numLaps", &UISpin::numLaps);
}

// Keeps the controller's long list apart from the screens. It holds a key for each screen it works
// with, next to waits, score labels, animations and the feedback pieces that RegisterFeedback
// registers.
void RegisterController(ComponentRegistry& r) {
    r.Register<UIController>("UIController")
        .Field("SfxButton", &UIController::SfxButton)
        .Field("cover", &UIController::cover)
        .Field("background", &UIController::background)
        .Field("homeUI", &UIController::homeUI)
        .Field("gameUI", &UIController::gameUI)
        .Field("pauseUI", &UIController::pauseUI)
        .Field("settingsUI", &UIController::settingsUI)
        .Field("customizeThemeUI", &UIController::customizeThemeUI)
        .Field("rateUI", &UIController::rateUI)
        .Field("starShopUI", &UIController::starShopUI)
        .Field("dailyBonusUI", &UIController::dailyBonusUI)
        .Field("spinUI", &UIController::spinUI)
        .Field("gameOverUI", &UIController::gameOverUI)
        .Field("unlockUI", &UIController::unlockUI)
        .Field("revivalOptionUI", &UIController::revivalOptionUI)
        .Field("resumeWait", &UIController::resumeWait)
        .Field("reviveWait", &UIController::reviveWait)
        .Field("reviveWaitHint", &UIController::reviveWaitHint)
        .Field("txtScore", &UIController::txtScore)
        .Field("txtSwishCount", &UIController::txtSwishCount)
        .Field("swishAnim", &UIController::swishAnim)
        .Field("comboAnim", &UIController::comboAnim)
        .Field("hiScoreAnim", &UIController::hiScoreAnim)
        .Field("bonusTexts", &UIController::bonusTexts)
        .Field("txtStars", &UIController::txtStars)
        .Field("reverseGravityClock", &UIController::reverseGravityClock)
        .Field("reverseGravityText", &UIController::reverseGravityText)
        .Field("tutGroups", &UIController::tutGroups)
        .Field("screenFlash", &UIController::screenFlash)
        .Field("scorePop", &UIController::scorePop)
        .Field("starFlight", &UIController::starFlight)
        .Field("streakLabel", &UIController::streakLabel);
}

/// A tutorial hint's steps: [["TAP", "to drop the ball"], ...].
void ReadHintSteps(TutorialHint& hint, const nlohmann::json& j, const BuildContext& ctx) {
    // The limit is inclusive: eight steps pass and nine are refused. The error text is built from
    // the constant, so it follows a change here.
    constexpr std::size_t kMostSteps = 8;
    // The array test comes first because the size of an object counts its keys, so an object with
    // two keys would pass the size limits.
    if (!j.is_array() || j.empty() || j.size() > kMostSteps)
        FieldError(ctx,
                   "must list one to " + std::to_string(kMostSteps) + " [title, detail] steps");
    // Reading again replaces the old steps instead of adding to them. It happens after the check
    // above, so a value refused there leaves the old steps in place.
    hint.steps.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const BuildContext at = ctx.At("[" + std::to_string(i) + "]");
        // The order of the tests matters: the size is known to be 2 before elements 0 and 1 are
        // read, so ["TAP"] stops at the size test. The string tests keep a number from reaching
        // get, which would throw the JSON library's own error without this path. Empty strings
        // pass.
        if (!j[i].is_array() || j[i].size() != 2 || !j[i][0].is_string() || !j[i][1].is_string())
            FieldError(at, "must be [title, detail]");
        // Steps keep the order of the list, with element 0 as the title and element 1 as the
        // detail.
        hint.steps.push_back({j[i][0].get<std::string>(), j[i][1].get<std::string>()});
    }
}

/// The HUD's feedback: flashes, the score's pop, stars flying to the counter, the streak label,
/// the tutorial hints.
void RegisterFeedback(ComponentRegistry& r) {
    r.Register<ScreenFlash>("ScreenFlash").Field("image", &ScreenFlash::image);
    r.Register<ScorePop>("ScorePop")
        .Field("label", &ScorePop::label)
        .Field("restColor", &ScorePop::restColor)
        .Field("bestColor", &ScorePop::bestColor);
    // Target and stars are bound straight to members, so no count or range is checked in this
    // entry.
    r.Register<StarFlight>("StarFlight")
        .Field("target", &StarFlight::target)
        .Field("stars", &StarFlight::stars)
        .Field("duration", &StarFlight::duration);
    r.Register<StreakLabel>("StreakLabel").Field("label", &StreakLabel::label);
    // Title, detail and hand are fields of the hint itself, while the wording of its steps comes
    // through ReadHintSteps.
    r.Register<TutorialHint>("TutorialHint")
        .Field("title", &TutorialHint::title)
        .Field("detail", &TutorialHint::detail)
        .Field("hand", &TutorialHint::hand)
        .Custom("steps", ReadHintSteps);
}

}  // namespace

// None of the five groups looks up an entry made by another, and no type is registered twice among
// them. A new type belongs in one group only.
void RegisterScreenComponents(ComponentRegistry& r) {
    RegisterCanvasComponents(r);
    RegisterControls(r);
    RegisterScreens(r);
    RegisterController(r);
    RegisterFeedback(r);
}

}  // namespace hoopfall
