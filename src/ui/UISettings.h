#pragma once

#include "ui/UIBaseScreen.h"

namespace hoopfall {

class UIToggleSpriteSwap;

/// The settings: sound and vibration switches kept in the preferences.
class UISettings : public UIBaseScreen {
  public:
    UIToggleSpriteSwap* tgSound = nullptr;
    UIToggleSpriteSwap* tgVibration = nullptr;

    /// Sets the sound flag and stores "IsSoundOn" (1 or 0) without a flush of its own.
    void OnSoundToggle(bool on);
    /// Sets the vibration flag and stores "IsVibrationOn" (1 or 0).
    void OnVibrationToggle(bool on);

    /// The base show, then the player ball shrinks to nothing while the settings are open.
    void Show() override;
    void BindControls(const ControlLookup& control) override;
    void Hide() override { UIBaseScreen::Hide(); }
    /// Reads the switches from the flags once, then listens to them.
    void Start() override;
};

}  // namespace hoopfall
