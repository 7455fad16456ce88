#pragma once

#include <string>
#include <vector>

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

class StageManager;
class UIInputField;

/// The home screen: logo, star balance, the tap-to-play hint, the bottom row of buttons that
/// slides in, and the start-segment selector.
class UIHome : public UIBaseScreen {
  public:
    /// Anchored y from which the bottom buttons slide in and to which they slide out.
    static constexpr float kBottomHiddenY = -130.0f;

    platform::RectTransform* btnPlay = nullptr;
    std::vector<platform::RectTransform*> bottomButtons;
    /// The bottom buttons' opacity groups, one per button.
    std::vector<platform::CanvasGroup*> bottomButtonGroups;
    hoopfall::StageManager* stageManager = nullptr;
    /// The start-segment selector.
    UIInputField* inpLevelSelect = nullptr;
    platform::GameObject* tapToPlay = nullptr;
    /// Watches the best run; shown once there is one.
    platform::GameObject* btnWatchBest = nullptr;
    platform::Image* logo = nullptr;
    platform::Text* txtStar = nullptr;
    /// The logo's resting local height.
    float logoPosY = 0.0f;

    /// The selected start segment, counted from 1.
    int lv() const { return lv_; }

    /// The next segment; past the last one wraps to 1.
    void OnLevelPlus();
    /// The previous segment; below 1 wraps to the last one.
    void OnLevelMinus();
    /// Reads a whole number, clamps it to 1 … NumTraps, selects it and resets the stage; any
    /// other text changes nothing.
    void OnLevelSelected(const std::string& text);

    void Show() override;
    void BindControls(const ControlLookup& control) override;
    void Hide() override;
    void Start() override;
    void Update() override;

  private:
    int NumTraps() const;
    int lv_ = 1;
};

}  // namespace hoopfall
