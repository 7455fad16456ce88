/*
 * Runs the daily-bonus screen from set-up to self-close. Awake fills the cells on a new day and
 * picks today's reward; Claim pays whatever `today` and `reward` hold, and after the first claim
 * moves both on to the next cell, so the same method serves the plain, doubled and advance claims.
 * `rewardX` tells these apart: it goes from 0 to 1 with the first claim, passing through 2 when a
 * video doubled it. Awake has to run before a claim, since it sets the cell and the amount.
 */
#include "rewards/UIDailyBonus.h"

#include <string>

#include "platform/Calendar.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "progress/AssetController.h"
#include "progress/Counter.h"
#include "progress/DataController.h"
#include "rewards/DailyCalendar.h"
#include "rewards/DailyItem.h"
#include "services/RewardCallbacks.h"
#include "stage/GlobalManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIBurst.h"
#include "ui/UIController.h"

namespace hoopfall {

using namespace platform;

namespace {
// Without a data controller the calendar is worked out for a fresh save; the static keeps the
// returned reference valid.
const GameData& SavedData() {
    static const GameData kFresh;
    const DataController* data = DataController::Instance();
    return data ? data->Data : kFresh;
}
}  // namespace

std::shared_ptr<Sprite> UIDailyBonus::RewardSprite(int index, int content) const {
    if (DailyCalendar::IsRewardStar(index, SavedData())) return starSprite;
    const AssetController* catalogue = AssetController::Instance();
    if (!catalogue || content < 0 || static_cast<size_t>(content) >= catalogue->BallSprites.size())
        return nullptr;
    return catalogue->BallSprites[static_cast<size_t>(content)];
}

void UIDailyBonus::Awake() {
    const DataController* data = DataController::Instance();
    // On the same day as the last login nothing is filled in and isSetUp() stays false.
    if (data && !DailyCalendar::IsNewDay(data->LastLogin, Calendar::Today())) return;
    isSetUp_ = true;
    today = DailyCalendar::TodayIndex(GlobalManager::LoginDay);
    for (int i = 0; i < static_cast<int>(dailyItems.size()); ++i) {
        DailyItem* cell = dailyItems[static_cast<size_t>(i)];
        dailyContent = DailyCalendar::GetDayReward(i, SavedData());
        const std::string heading =
            i == today ? "<color=#0cff00>TODAY</color>" : "DAY " + std::to_string(i + 1);
        const std::string caption = DailyCalendar::IsRewardStar(i, SavedData())
                                        ? "+" + std::to_string(dailyContent)
                                        : std::string();
        if (cell) {
            cell->SetUp(heading, caption, RewardSprite(i, dailyContent), i < today);
            cell->DayIndex = i + 1;
        }
        // `dailyContent` is overwritten for each cell, so today's value is kept apart for Claim.
        if (i == today) reward = dailyContent;
    }
    MoveTodayFrame();
}

void UIDailyBonus::MoveTodayFrame() {
    if (!todayFrame || today < 0 || today >= static_cast<int>(dailyItems.size()) ||
        !dailyItems[static_cast<size_t>(today)])
        return;
    RectTransform* cell = dailyItems[static_cast<size_t>(today)]->GetComponent<RectTransform>();
    if (!cell) return;
    todayFrame->transform().SetPosition(cell->transform().position());
    todayFrame->SetSizeDelta(cell->sizeDelta() + Vector2{30.0f, 30.0f});
}

void UIDailyBonus::Show() {
    if (GlobalManager::IsDailyShown) return;
    if (txtStar) txtStar->SetText(std::to_string(SavedData().Star));
    GlobalManager::IsDailyShown = true;
    UIBaseScreen::Show();
}

void UIDailyBonus::Hide() {
    // Drops the timed close set by Claim, which would otherwise close the screen a second time.
    CancelInvoke("Hide");
    UIBaseScreen::Hide();
}

void UIDailyBonus::Claim2X() {
    GlobalManager* global = GlobalManager::Instance();
    if (!global) return;
    // `rewardX` becomes 2 inside the callback, not on the press, so a plain claim made before it
    // still pays the single amount.
    if (rewardX == 0) {
        global->ShowRewardedVideo(RewardCallbacks::Of([this] {
            rewardX = 2;
            Claim();
        }));
    } else {
        global->ShowRewardedVideo(RewardCallbacks::Of([this] { Claim(); }));
    }
}

void UIDailyBonus::Claim() {
    // Before any claim the factor is 1, a doubled claim has 2, and the advance claim has 1 again:
    // day 2 pays 75, or 150 after a video.
    const int m = rewardX != 0 ? rewardX : 1;
    DataController* data = DataController::Instance();
    DailyItem* cell = today >= 0 && today < static_cast<int>(dailyItems.size())
                          ? dailyItems[static_cast<size_t>(today)]
                          : nullptr;
    if (eClaim && cell) {
        eClaim->transform().SetPosition(cell->transform().position());
        eClaim->Play();
    }
    // A ball is granted once, whatever the factor; only stars are multiplied.
    if (reward == AssetController::kDailySeventhDayBall ||
        reward == AssetController::kDailyThirdDayBall) {
        if (AssetController* catalogue = AssetController::Instance()) catalogue->UnlockBall(reward);
        if (data) data->Data.BallIDs.push_back(reward);
    } else {
        if (data) data->Data.Star = Counter::Add(data->Data.Star, m * reward);
        ShowStarsGain(m * reward);
        if (cell) cell->UpdateValue("+" + std::to_string(m * reward));
    }
    if (data) data->SaveData();
    // After SetUp the heading may read TODAY or NEXT; OnDone puts the day number back.
    if (cell) cell->OnDone();

    // A 1 here means the first claim was already done, so this one was the advance claim and the
    // screen closes.
    if (rewardX == 1) {
        if (btnClaim2x) btnClaim2x->SetActive(false);
        Invoke(
            "Hide", [this] { Hide(); }, 0.5f);
    } else {
        // After the last cell, 6, the offer wraps to cell 0 and its 50 stars.
        const int d = (today + 1) % DailyCalendar::kDays;
        const int next = DailyCalendar::GetDayReward(d, SavedData());
        if (DailyItem* nextCell = dailyItems[static_cast<size_t>(d)]) {
            const bool star = DailyCalendar::IsRewardStar(d, SavedData());
            nextCell->SetUp("NEXT", star ? "+" + std::to_string(next) : std::string(),
                            RewardSprite(d, next), false);
        }
        if (btnClaim) btnClaim->SetActive(false);
        if (txtClaim2x) txtClaim2x->SetText("CLAIM");
        reward = next;
        today = d;
        MoveTodayFrame();
    }
    // Set last, because the branches above still need to know which claim this was.
    rewardX = 1;
}

void UIDailyBonus::ShowStarsGain(int gain) {
    if (UIController* ui = UIController::Instance()) ui->ShowStarsGain(gain);
}

void UIDailyBonus::BindControls(const ControlLookup& control) {
    control("daily.claim").onPress.AddPersistentListener([this] { Claim(); });
    control("daily.claim2x").onPress.AddPersistentListener([this] { Claim2X(); });
    control("daily.close").onPress.AddPersistentListener([this] { Hide(); });
}

}  // namespace hoopfall
