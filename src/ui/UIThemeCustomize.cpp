/*
 * Runs the ball shop: BuildGrid makes one item per catalogue entry, Show fills the items, and a
 * tap reaches OnBallSelect, which selects, sells, starts a video or opens the mission screen. The
 * routes that give a ball go through SelectBall, which changes the ball in use, moves the frame
 * and saves, so a route must write its other changes to the player data before that call. A ball's
 * id doubles as its index in ballItems and the catalogue list, so both must keep the same order.
 * BindControls has to run before Show, which has nothing to fill while the grid is empty.
 */
#include "ui/UIThemeCustomize.h"

#include <algorithm>
#include <string>

#include "platform/ContentError.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/ObjectTemplate.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TweenManager.h"
#include "platform/TweenShortcuts.h"
#include "player/PlayerController.h"
#include "progress/AssetController.h"
#include "progress/DataController.h"
#include "services/RewardCallbacks.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/ShopBallItem.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"
#include "ui/UIMission.h"
#include "ui/UISimpleButton.h"

namespace hoopfall {

using namespace platform;

void UIThemeCustomize::Show() {
    UIController* ui = UIController::Instance();
    if (ui && ui->CurrentScreenID == ScreenID::Home)
        if (PlayerController* ball = PlayerController::Instance()) ball->Zoom(false, 0.0f);
    UIBaseScreen::Show();
    AssetController* catalogue = AssetController::Instance();
    const DataController* data = DataController::Instance();
    if (catalogue && data) {
        // The shorter list sets the limit, so a grid that was not built leaves the loop with
        // nothing to do.
        const size_t count = std::min(ballItems.size(), catalogue->ListBallData.size());
        for (size_t i = 0; i < count; ++i) {
            ShopBallItem& item = *ballItems[i];
            item.SetUp(catalogue->ListBallData[i]);
            // Going through SelectBall puts the frame on the right item at opening; it also saves
            // the data each time.
            if (static_cast<int>(i) == data->Data.BallID) SelectBall(item);
            item.Shop = this;
        }
    }
    UpdateStar();
}

void UIThemeCustomize::UpdateStar() {
    if (const DataController* data = DataController::Instance())
        if (txtStar) txtStar->SetText(std::to_string(data->Data.Star));
}

void UIThemeCustomize::OnBallSelect(ShopBallItem& item) {
    // A tap on the ball in use is ignored, as is one on an item that has no data yet.
    if (&item == currentShopBall_ || !item.Data()) return;
    BallData& ball = *item.Data();
    if (ball.IsUnlocked()) {
        SelectBall(item);
        return;
    }
    DataController* data = DataController::Instance();
    switch (ball.UnlockBy) {
        case UnlockConditions::Mission:
        case UnlockConditions::DailyLogin:
        case UnlockConditions::Spin:
            if (missionUI) {
                // The mission screen keeps the address of this item's event, so the item must
                // outlive its use there.
                missionUI->SetUp(ball.AvatarSprite, ball.UCDesc, ball.UCCurrent, ball.UCTotal,
                                 &item.OnMission);
                missionUI->Show();
            }
            break;
        case UnlockConditions::VideoReward:
            if (GlobalManager* global = GlobalManager::Instance()) {
                // The callback holds plain pointers to the shop and the item; both must still
                // exist when the reward arrives.
                ShopBallItem* target = &item;
                global->ShowRewardedVideo(
                    RewardCallbacks::Of([this, target] { OnVideoRewarded(*target); }));
            }
            break;
        case UnlockConditions::Star:
            if (!data) return;
            // UCTotal is the price here. A balance equal to the price is enough; a smaller one
            // leads to the star shop and changes nothing.
            if (data->Data.Star < ball.UCTotal) {
                if (UIController* ui = UIController::Instance()) ui->ShowStarShopUI();
                return;
            }
            // Payment and ownership are recorded before SelectBall, whose save then stores them
            // together with the selection.
            data->Data.Star -= ball.UCTotal;
            data->Data.BallIDs.push_back(ball.ID);
            if (AssetController* catalogue = AssetController::Instance())
                catalogue->UnlockBall(ball.ID);
            SelectBall(item);
            // Must follow the deduction, because the starting number is worked out from the
            // reduced balance.
            ShowStarsLoss(ball.UCTotal);
            item.OnUnlocked();
            break;
    }
}

// Changes BallID before refreshing the new and the previous item, so both redraw against the new
// choice. Without player data or item data it returns early and the old selection stays. The save
// comes last and also stores what the callers changed beforehand, such as stars, owned balls or
// video progress.
void UIThemeCustomize::SelectBall(ShopBallItem& item) {
    DataController* data = DataController::Instance();
    if (!data || !item.Data()) return;
    data->Data.BallID = item.Data()->ID;
    item.Refresh();
    if (currentShopBall_ && currentShopBall_ != &item) currentShopBall_->Refresh();
    currentShopBall_ = &item;
    MoveFrameTo(item);
    if (PlayerController* ball = PlayerController::Instance()) ball->UpdateAvatar();
    data->SaveData();
}

void UIThemeCustomize::MoveFrameTo(ShopBallItem& item) {
    if (!imgSelect) return;
    Image* frame = imgSelect;
    Transform* frameTransform = &frame->transform();
    if (TweenManager* tweens = TweenManager::Instance()) {
        // Completing a move may start its second half; complete that too, so the frame starts
        // this move from where the last one was going.
        while (tweens->KillTweensOf(frame, true) + tweens->KillTweensOf(frameTransform, true) > 0) {
        }
    }
    // Fade and shrink take 0.05 s each way. The frame changes parent at the midpoint, when it is
    // fully transparent, so the jump between items is not seen.
    GraphicTweens::Fade(*frame, 0.0f, 0.05f).SetUpdate(true).OnComplete([frame] {
        GraphicTweens::Fade(*frame, 1.0f, 0.05f);
    });
    Transform* target = &item.transform();
    Tweens::Scale(*frameTransform, 0.5f, 0.05f)
        .SetUpdate(true)
        .OnComplete([frameTransform, target] {
            frameTransform->SetParent(target, false);
            // First among the siblings, the frame is drawn behind the rest of the item.
            frameTransform->SetAsFirstSibling();
            frameTransform->SetLocalPosition({0, 0, 0});
            Tweens::Scale(*frameTransform, 1.0f, 0.05f);
        });
}

void UIThemeCustomize::OnVideoRewarded(ShopBallItem& item) {
    DataController* data = DataController::Instance();
    if (!data || !item.Data()) return;
    BallData& ball = *item.Data();
    ball.UCCurrent += 1;
    item.Refresh();
    // The count is stored under the ball's id; an id outside the saved list is skipped rather than
    // written out of bounds.
    if (ball.ID >= 0 && static_cast<size_t>(ball.ID) < data->Data.BUCProgress.size())
        data->Data.BUCProgress[static_cast<size_t>(ball.ID)] = ball.UCCurrent;
    // The count was raised above, so this test sees the new video. A ball that needs more only has
    // its progress saved; an unlocked one is saved by SelectBall.
    if (!ball.IsUnlocked()) {
        data->SaveData();
        return;
    }
    SelectBall(item);
    item.OnUnlocked();
}

void UIThemeCustomize::RevealItem(int index) {
    if (!grid || !grid->content() || index < 0 || static_cast<size_t>(index) >= ballItems.size())
        return;
    const RectTransform* view =
        grid->viewport() ? grid->viewport() : grid->GetComponent<RectTransform>();
    const RectTransform* item =
        ballItems[static_cast<size_t>(index)]->GetComponent<RectTransform>();
    if (!view || !item) return;
    const float range = grid->content()->rect().height - view->rect().height;
    // A list no taller than the view cannot scroll, and the division below needs a positive range.
    if (range <= 0.0f) return;
    // The item's centre below the top of the list, put in the middle of the view.
    const float fromTop = -item->anchoredPosition().y;
    // With a list of 1320 and a view of 800 the range is 520. An item 660 down gives offset 260
    // and position 0.5; one 148 down would give -252, which is clamped to 0 and so to position 1,
    // the top.
    const float offset = std::clamp(fromTop - view->rect().height * 0.5f, 0.0f, range);
    // Leftover scrolling speed would carry the list away from the position set next.
    grid->StopMovement();
    grid->SetNormalizedPosition({0.0f, 1.0f - offset / range});
}

void UIThemeCustomize::AddButtonBackEvent(std::function<void()> action) {
    if (!btnBack) return;
    // Clears the action of the previous opening, which would otherwise run as well. The new action
    // is added before Hide, so it runs while the shop is still open.
    btnBack->onPress.RemoveAllListeners();
    btnBack->onPress.AddListener(std::move(action));
    btnBack->onPress.AddListener([this] { Hide(); });
}

// Expects the loss to be taken from the balance already: with 300 stars left after paying 200, the
// label runs from 500 down to 300. Only the label is animated, and without a tween manager it
// shows the final balance at once.
void UIThemeCustomize::ShowStarsLoss(int loss) {
    const DataController* data = DataController::Instance();
    TweenManager* tweens = TweenManager::Instance();
    if (!txtStar || !data) return;
    const int star = data->Data.Star;
    if (!tweens) {
        txtStar->SetText(std::to_string(star));
        return;
    }
    const float from = static_cast<float>(star + loss);
    Text* label = txtStar;
    tweens
        ->To([from] { return from; },
             [label](float v) { label->SetText(std::to_string(static_cast<int>(std::lround(v)))); },
             static_cast<float>(star), 0.4f)
        .SetUpdate(true)
        .SetTarget(label, &label->gameObject());
}

void UIThemeCustomize::OnMissionSocial(int id) {
    GlobalManager* global = GlobalManager::Instance();
    if (!global) return;
    // The four pages share this callback; the number it receives is used as an index into
    // socialBallID.
    const MissionSuccessEvent event = [this](int mission) { OnSocialMissionComplete(mission); };
    switch (id) {
        case 0:
            global->LikePageInstagram(event);
            break;
        case 1:
            global->FollowTwitter(event);
            break;
        case 2:
            global->SubscribeYoutube(event);
            break;
        case 3:
            global->LikePageFacebook(event);
            break;
        default:
            break;
    }
}

void UIThemeCustomize::OnSocialMissionComplete(int id) {
    DataController* data = DataController::Instance();
    AssetController* catalogue = AssetController::Instance();
    if (!data || !catalogue || id < 0 || static_cast<size_t>(id) >= socialBallID.size()) return;
    const int ballId = socialBallID[static_cast<size_t>(id)];
    // The id is used both as an index into ballItems and as a catalogue id, so it must be valid in
    // both before anything is given.
    if (ballId < 0 || static_cast<size_t>(ballId) >= ballItems.size() ||
        !catalogue->Contains(ballId))
        return;
    // A second press of the go control finds the ball owned already.
    if (!data->Data.OwnsBall(ballId)) data->Data.BallIDs.push_back(ballId);
    catalogue->UnlockBall(ballId);
    SelectBall(*ballItems[static_cast<size_t>(ballId)]);
}

void UIThemeCustomize::OnMissionPlay() {
    UIController* ui = UIController::Instance();
    if (StageManager* stage = StageManager::Instance()) stage->StartGame();
    if (!ui) return;
    ui->ShowGameUI();
    ui->HideCustomizeThemeUI();
    // The mission screen that offered the play would otherwise stay over the run.
    if (missionUI && missionUI->gameObject().activeSelf()) missionUI->Hide();
}

void UIThemeCustomize::BindControls(const ControlLookup& control) {
    control("shop.stars").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowStarShopUI();
    });
    // The catalogue, the list and the template must be in place by now, or the grid stays empty.
    // Call this once only: BuildGrid appends to ballItems, so a second call would add every item
    // again.
    BuildGrid();
}

void UIThemeCustomize::BuildGrid() {
    const AssetController* catalogue = AssetController::Instance();
    RectTransform* list = grid ? grid->content() : nullptr;
    if (!catalogue || !list || !itemTemplate || gridColumns < 1) return;
    const std::string file = "screens/" + itemTemplate->name() + ".json";
    const int count = static_cast<int>(catalogue->ListBallData.size());
    // Rounds up so that a partly filled last row counts: 10 balls in 3 columns give (10 + 2) / 3 =
    // 4 rows.
    const int rows = (count + gridColumns - 1) / gridColumns;
    list->SetSizeDelta({itemStep.x * static_cast<float>(gridColumns),
                        gridTop * 2 + itemStep.y * static_cast<float>(rows)});
    for (int i = 0; i < count; ++i) {
        const BallData& ball = catalogue->ListBallData[static_cast<size_t>(i)];
        GameObject& object = itemTemplate->Instantiate(gameObject().scene(), &list->transform());
        object.SetName("Item" + std::to_string(i));
        auto* button = object.GetComponent<UISimpleButton>();
        auto* item = object.GetComponent<ShopBallItem>();
        // Both components are used without further checks below, so a bad template stops here with
        // the content file named.
        if (!button || !item)
            throw ContentError(file, "components",
                               "a grid item needs a UISimpleButton and a ShopBallItem on its root");
        const int column = i % gridColumns, row = i / gridColumns;
        // Columns are centred around x = 0 and rows run downwards. With the default steps, item 4
        // of a 3-column grid has column 1 and row 1, which puts it at x = 0 and y = -(20 + 256 *
        // 1.5) = -404.
        RectTransform::Require(object).SetAnchoredPosition(
            {(static_cast<float>(column) - static_cast<float>(gridColumns - 1) * 0.5f) * itemStep.x,
             -(gridTop + itemStep.y * (static_cast<float>(row) + 0.5f))});
        // "shop.item.N" in content: the item of ball N.
        if (button->controlName.ends_with(".N"))
            button->controlName.replace(button->controlName.size() - 1, 1, std::to_string(i));
        button->draggableRoot = grid;
        button->onPress.AddPersistentListener([item] { item->OnSelect(); });
        // The go control of the mission screen: a social page for the social balls, a run for
        // the balls won by playing; the daily-login and prize-board balls only inform.
        for (size_t mission = 0; mission < socialBallID.size(); ++mission)
            if (socialBallID[mission] == i)
                item->OnMission.AddPersistentListener(
                    [this, mission] { OnMissionSocial(static_cast<int>(mission)); });
        // Must come after the social loop: a mission ball that already has a social listener does
        // not get the play action as well.
        if (ball.UnlockBy == UnlockConditions::Mission &&
            item->OnMission.GetPersistentEventCount() == 0)
            item->OnMission.AddPersistentListener([this] { OnMissionPlay(); });
        item->Shop = this;
        ballItems.push_back(item);
        object.SetActive(true);
    }
}

}  // namespace hoopfall
