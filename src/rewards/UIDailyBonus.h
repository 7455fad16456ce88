#pragma once

#include <array>
#include <memory>

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class GameObject;
class RectTransform;
class Text;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

class DailyItem;
class UIBurst;

/// The seven-day daily bonus: on a new calendar day, back home from a run, it offers the day's
/// reward plainly or doubled for a video, then the next day's reward in advance for one more
/// video, and closes itself half a second after that.
class UIDailyBonus : public UIBaseScreen {
  public:
    /// The seven cells, day 1 first.
    std::array<DailyItem*, 7> dailyItems{};
    /// The picture of a star reward.
    std::shared_ptr<platform::Sprite> starSprite;
    /// The cell claimed next, 0 to 6.
    int today = 0;
    /// The reward of the cell being set up.
    int dailyContent = 0;
    /// The reward of cell `today`: stars, or a ball id (13, 19).
    int reward = 0;
    /// The burst on the claimed cell.
    UIBurst* eClaim = nullptr;
    platform::GameObject* btnClaim = nullptr;
    /// The video button: first the doubled claim, then the advance claim.
    platform::GameObject* btnClaim2x = nullptr;
    platform::Text* txtClaim2x = nullptr;
    platform::Text* txtStar = nullptr;
    /// A glow around the cell claimed next; optional.
    platform::RectTransform* todayFrame = nullptr;
    /// 0 nothing claimed, 2 the doubled claim under way, 1 the first claim done.
    int rewardX = 0;

    /// Whether the calendar was set up on this launch (a new day, or the first launch).
    bool isSetUp() const { return isSetUp_; }

    /// Opens the screen unless it was offered already in this run of the app.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    /// Cancels a pending self-close and closes.
    void Hide() override;
    /// The plain claim; also what the video requests pay out.
    void Claim();
    /// The video button: the doubled claim before any claim, the advance claim after.
    void Claim2X();
    /// The star gain animation of the counters.
    void ShowStarsGain(int gain);

    /// Sets up the calendar when the screen first becomes active.
    void Awake() override;

  private:
    std::shared_ptr<platform::Sprite> RewardSprite(int index, int content) const;
    void MoveTodayFrame();
    bool isSetUp_ = false;
};

}  // namespace hoopfall
