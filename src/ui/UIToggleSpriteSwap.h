#pragma once

#include <memory>

#include "ui/InteractiveUI.h"

namespace hoopfall::platform {
class Image;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// An on/off control that swaps between two pictures; every click flips it.
class UIToggleSpriteSwap : public InteractiveUI {
  public:
    /// The picture; defaults to the image on the control's own object.
    platform::Image* avatar = nullptr;
    std::shared_ptr<platform::Sprite> spriteOn;
    std::shared_ptr<platform::Sprite> spriteOff;
    /// The picture's resting local height, captured at each press.
    float pressedY = 0.0f;
    /// Fired with the new state when the player flips the control.
    UIEvent<bool> OnValueChange;

    bool IsOn() const { return isOn; }
    /// Sets the state and the picture without firing OnValueChange.
    void SetIsOn(bool on);
    /// Flips the state the same way.
    void Toggle() { SetIsOn(!isOn); }

    /// The base click, then the flip and OnValueChange.
    void OnPointerClick(const platform::PointerEventData& eventData) override;
    void Start() override;

  private:
    void ShowState();
    bool isOn = false;
};

}  // namespace hoopfall
