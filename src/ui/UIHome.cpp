/*
 * Animates the home screen in and out and keeps the selected start segment in step with its text
 * field. The plus and minus handlers change only lv_; Update then writes it to the field, and the
 * changed text comes back through onValueChanged to OnLevelSelected, which hands the segment to
 * the stage and resets it. BindControls supplies the stage pointer that the segment count and the
 * reset depend on.
 */
#include "ui/UIHome.h"

#include <charconv>
#include <cstdio>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TweenShortcuts.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"
#include "ui/UIInputField.h"

namespace hoopfall {

using namespace platform;

void UIHome::Start() {
    lv_ = 1;
    if (inpLevelSelect)
        inpLevelSelect->onValueChanged.AddListener(
            [this](const std::string& text) { OnLevelSelected(text); });
}

// Writing every frame is harmless because SetText ignores an equal text. It also replaces rejected
// input such as "abc" with the current number.
void UIHome::Update() {
    if (!inpLevelSelect) return;
    char buffer[16];
    // A 32-bit int needs at most 11 characters plus the terminator, so the text always fits and n
    // is its true length.
    const int n = std::snprintf(buffer, sizeof buffer, "%d", lv_);
    inpLevelSelect->SetText(std::string_view(buffer, static_cast<size_t>(n)));
}

int UIHome::NumTraps() const {
    return stageManager ? stageManager->NumTraps : 1;
}

void UIHome::OnLevelSelected(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "3a" stops before the end, an empty text fails, and a value
    // too big for int is refused, not clamped.
    if (ec != std::errc() || ptr != end) return;
    // With 10 segments, -4 selects 1 and 25 selects 10; the next Update writes the clamped number
    // back.
    if (value <= 0)
        lv_ = 1;
    else if (value > NumTraps())
        lv_ = NumTraps();
    else
        lv_ = value;
    if (!stageManager) return;
    // StartTrap counts from 0, so segment 3 is stored as 2. It is set before the reset so that the
    // reset already finds the new value.
    stageManager->StartTrap = lv_ - 1;
    stageManager->ResetStage();
}

void UIHome::OnLevelPlus() {
    lv_ += 1;
    // Without a stage NumTraps is 1, so the selection stays at 1.
    if (lv_ > NumTraps()) lv_ = 1;
}

void UIHome::OnLevelMinus() {
    if (lv_ == 1)
        lv_ = NumTraps();
    else
        lv_ -= 1;
}

void UIHome::Show() {
    UIBaseScreen::Show();
    // A stage height of 800 gives 200 + 30 = 230.
    logoPosY = GlobalManager::FixedStageResolution.y * 0.25f + 30.0f;
    if (txtStar) {
        const DataController* data = DataController::Instance();
        txtStar->SetText(std::to_string(data ? data->Data.Star : 0));
    }
    if (tapToPlay) tapToPlay->SetActive(true);
    if (btnWatchBest) {
        const GlobalManager* global = GlobalManager::Instance();
        btnWatchBest->SetActive(global && global->CanWatchRun(true));
    }
    if (logo) {
        logo->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        GraphicTweens::Fade(*logo, 1.0f, 0.1f);
        // Starts 50 above the resting height; the relative move of -50 then ends exactly on
        // logoPosY.
        logo->transform().SetLocalPosition({0.0f, logoPosY + 50.0f, 0.0f});
        Tweens::LocalMoveY(logo->transform(), -50.0f, 0.2f).SetRelative();
    }
    for (size_t i = 0; i < bottomButtons.size(); ++i) {
        RectTransform* button = bottomButtons[i];
        CanvasGroup* group = i < bottomButtonGroups.size() ? bottomButtonGroups[i] : nullptr;
        // Each button starts 0.04 s after the one before: the third waits 0.08 s and arrives at
        // 0.28 s.
        const float delay = static_cast<float>(i) * 0.04f;
        if (button) {
            button->SetAnchoredPosition({button->anchoredPosition().x, kBottomHiddenY});
            GraphicTweens::AnchorPosY(*button, 0.0f, 0.2f).SetDelay(delay).SetUpdate(true);
        }
        if (group) {
            group->SetAlpha(0.0f);
            GraphicTweens::Fade(*group, 1.0f, 0.1f).SetDelay(delay).SetUpdate(true);
        }
    }
    if (PlayerController* ball = PlayerController::Instance()) {
        ball->UpdateAvatar();
        ball->Zoom(true, -1.0f);
    }
}

void UIHome::Hide() {
    if (content) content->SetBlocksRaycasts(false);
    if (tapToPlay) tapToPlay->SetActive(false);
    if (logo) {
        // The fade waits 0.1 s so that it ends together with the 0.2 s slide.
        GraphicTweens::Fade(*logo, 0.0f, 0.1f).SetDelay(0.1f);
        if (RectTransform* rect = logo->GetComponent<RectTransform>())
            GraphicTweens::AnchorPosY(*rect, 195.0f, 0.2f);
    }
    for (size_t i = 0; i < bottomButtons.size(); ++i) {
        // The stagger is half that of Show, so the row leaves faster than it came.
        const float delay = static_cast<float>(i) * 0.02f;
        if (bottomButtons[i])
            GraphicTweens::AnchorPosY(*bottomButtons[i], kBottomHiddenY, 0.2f)
                .SetDelay(delay)
                .SetUpdate(true);
        if (i < bottomButtonGroups.size() && bottomButtonGroups[i])
            GraphicTweens::Fade(*bottomButtonGroups[i], 0.0f, 0.1f)
                .SetDelay(delay + 0.1f)
                .SetUpdate(true);
    }
    UIBaseScreen::Hide();
}

void UIHome::BindControls(const ControlLookup& control) {
    // Until this is set, NumTraps returns 1 and OnLevelSelected leaves the stage alone.
    stageManager = StageManager::Instance();
    control("home.play").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowGameUI();
        if (StageManager* stage = StageManager::Instance()) stage->StartGame();
    });
    control("home.levelDown").onPress.AddPersistentListener([this] { OnLevelMinus(); });
    control("home.levelUp").onPress.AddPersistentListener([this] { OnLevelPlus(); });
    control("home.shop").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowCustomizeThemeUI();
    });
    control("home.settings").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowSettingsUI();
    });
    control("home.rate").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->ShowRateUI();
    });
    control("home.watch").onPress.AddPersistentListener([] {
        if (GlobalManager* global = GlobalManager::Instance()) global->WatchRun(true);
    });
}

}  // namespace hoopfall
