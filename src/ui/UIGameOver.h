#pragma once

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class GameObject;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

/// The end of a run: best score, the run's score, the star balance, and the replay, home, ball
/// shop and star-video controls.
class UIGameOver : public UIBaseScreen {
  public:
    platform::GameObject* btnHome = nullptr;
    platform::GameObject* btnReplay = nullptr;
    platform::GameObject* btnTheme = nullptr;
    platform::GameObject* btnVideoAds = nullptr;
    /// Watches the run just played; shown when its recording is there.
    platform::GameObject* btnWatch = nullptr;
    platform::Text* txtBestScore = nullptr;
    platform::Text* txtScore = nullptr;
    platform::Text* txtStar = nullptr;
    /// The star video's caption, which names the reward of the stage ("+25 STARS").
    platform::Text* txtStarReward = nullptr;

    /// Writes the three numbers, shows the star-video control, then the base show.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    void Hide() override { UIBaseScreen::Hide(); }
};

}  // namespace hoopfall
