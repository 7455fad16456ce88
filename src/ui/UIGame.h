#pragma once

#include "ui/UIBaseScreen.h"

namespace hoopfall::platform {
class RectTransform;
class Text;
}  // namespace hoopfall::platform

namespace hoopfall {

/// The HUD of a run: pause button, score and star count.
class UIGame : public UIBaseScreen {
  public:
    platform::RectTransform* btnPause = nullptr;
    platform::Text* txtScore = nullptr;
    platform::Text* txtStars = nullptr;

    /// The base show, then the three pieces back with the star balance.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    void Hide() override { UIBaseScreen::Hide(); }
    /// Hides the pause button, the score and the star count.
    void OnPause();
    /// Shows them again and writes the star balance.
    void OnResume();
};

}  // namespace hoopfall
