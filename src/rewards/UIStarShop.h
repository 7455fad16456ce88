#pragma once

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class GameObject;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A pop-up over another screen that gives stars for a rewarded video, as often as the player
/// likes. Closing it hands the screen bookkeeping back to the screen below.
class UIStarShop : public UIBaseScreen {
  public:
    /// The watch-video button.
    platform::GameObject* btnVideoAds = nullptr;
    /// Stars granted per rewarded video.
    int starReward = 25;
    /// The star balance shown on the screen; optional.
    platform::Text* txtStar = nullptr;
    /// The amount the video gives, written from `starReward` ("+25").
    platform::Text* txtReward = nullptr;

    /// Writes the balance, then opens (the base show).
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    /// Restores the screen below as the current one, then closes.
    void Hide() override;
    /// Asks for a rewarded video that pays OnRewardStar.
    void WatchVideoPlusStar();
    /// Adds `starReward` stars, saves and shows the gain.
    void OnRewardStar();
};

}  // namespace hoopfall
