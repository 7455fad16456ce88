#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Routine.h"
#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class AudioClip;
class CanvasGroup;
class Image;
class Text;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

class SpinItem;
class UIBurst;

/// The prize board opened by the lucky-spin item: four prizes are dealt, a highlight hops from
/// slot to slot in step with the spin sound and stops on the prize won; one more turn among the
/// other three slots costs a video, after which the board closes by itself. Everything here runs
/// on real time, as the game's time scale is 0 while the board is open.
class UISpin : public UIBaseScreen {
  public:
    /// Slot indexes still in play, in slot order.
    std::vector<int> spinnableIndexes;
    /// The four slots, 0 to 3.
    std::array<SpinItem*, 4> spinItems{};
    /// The highlight frame.
    platform::Image* select = nullptr;
    platform::CanvasGroup* btnSpin = nullptr;
    /// The one-more-turn button.
    platform::CanvasGroup* btnAgain = nullptr;
    std::shared_ptr<platform::Sprite> starSprite;
    /// The star balance shown on the board; optional.
    platform::Text* txtStar = nullptr;
    /// The burst on the slot won.
    UIBurst* effect = nullptr;
    std::shared_ptr<platform::AudioClip> sfxSpin;
    std::shared_ptr<platform::AudioClip> sfxSpinReward;
    /// Balls that can still be won here; made the first time it is needed, then only shrinks.
    std::optional<std::vector<int>> listSpinnableBalls;
    /// The highlight's current step time in seconds.
    float delay = 0.2f;
    /// Full rounds of the highlight before the prize position.
    int numLaps = 8;
    /// The slot won last; 0 when the board opens.
    int spinResult = 0;
    /// The one more turn has been taken.
    bool isSpinnedAgain = false;

    /// Deals the prizes and opens the board.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    /// Closes the board, stops a pending self-close and takes the stage's blur off.
    void Hide() override;
    /// Starts a turn: the spin button; also what the one-more-turn video pays out.
    void Spin();
    /// Takes the slot won out of play and asks for the one-more-turn video.
    void SpinAgain();
    /// The list of balls that can be won here, without those owned.
    void RefreshRewardableBalls();
    /// Deals four prizes onto the slots.
    void SetUp();
    /// The highlight stopped after `result` moves: awards the prize.
    void OnSpinComplete(int result);

    /// One highlight move after another, `delayReduce` shorter and then longer each time.
    platform::Routine CoDoSpin(int currentItem, int result, float delayReduce);
    /// Closes the board a second after the last prize.
    platform::Routine CoAutoHide();

    /// The step times of the highlight's moves in the latest turn, first move first.
    const std::vector<float>& stepTimes() const { return stepTimes_; }

  private:
    void ShowButton(platform::CanvasGroup& button);
    static void HideButton(platform::CanvasGroup* button);
    void MoveSelectTo(int slot);
    std::vector<float> stepTimes_;
};

}  // namespace hoopfall
