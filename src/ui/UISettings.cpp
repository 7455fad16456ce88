/*
 * Ties two switches to the global sound and vibration flags and to the stored preferences. Start
 * copies the flags into the switches; after that a flip updates the flag and then the preference.
 * Nothing here reads the preferences back, so the flags must already hold the stored values when
 * Start runs.
 */
#include "ui/UISettings.h"

#include "platform/PlayerPrefs.h"
#include "player/PlayerController.h"
#include "stage/GlobalManager.h"
#include "ui/UIBaseInteractive.h"
#include "ui/UIController.h"
#include "ui/UIToggleSpriteSwap.h"

namespace hoopfall {

using platform::PlayerPrefs;

void UISettings::Start() {
    if (tgSound) {
        // SetIsOn does not fire OnValueChange, so showing the current flag does not store it
        // again.
        tgSound->SetIsOn(GlobalManager::IsSoundOn);
        tgSound->OnValueChange.AddListener([this](bool on) { OnSoundToggle(on); });
    }
    if (tgVibration) {
        tgVibration->SetIsOn(GlobalManager::IsVibrationOn);
        tgVibration->OnValueChange.AddListener([this](bool on) { OnVibrationToggle(on); });
    }
}

void UISettings::OnSoundToggle(bool on) {
    GlobalManager::IsSoundOn = on;
    PlayerPrefs::SetInt("IsSoundOn", on ? 1 : 0);
}

void UISettings::OnVibrationToggle(bool on) {
    GlobalManager::IsVibrationOn = on;
    PlayerPrefs::SetInt("IsVibrationOn", on ? 1 : 0);
}

void UISettings::Show() {
    UIBaseScreen::Show();
    if (PlayerController* ball = PlayerController::Instance()) ball->Zoom(false, 0.0f);
}

void UISettings::BindControls(const ControlLookup& control) {
    control("settings.close").onPress.AddPersistentListener([] {
        if (UIController* ui = UIController::Instance()) ui->HideSettingsUI();
    });
}

}  // namespace hoopfall
