#pragma once

#include <memory>

#include "platform/Color.h"
#include "ui/UIBaseInteractive.h"

namespace hoopfall::platform {
class Image;
struct Sprite;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A button that sinks and darkens while pressed and plays the click.
class UISimpleButton : public UIBaseInteractive {
  public:
    /// The picture that animates; defaults to the image on the control's own object.
    platform::Image* avatar = nullptr;
    /// Shown while pressed; defaults to the normal picture.
    std::shared_ptr<platform::Sprite> spritePressed;
    /// Play UIController's click on press.
    bool soundOn = true;
    /// The picture at start.
    std::shared_ptr<platform::Sprite> spriteNormal;
    /// The picture's resting local height, captured at start and at each press.
    float pressedY = 0.0f;
    /// The picture's colour at start.
    platform::Color StartColor = platform::Color::White();

    /// StartColor with red, green and blue halved.
    platform::Color pressedColor() const {
        return {StartColor.r * 0.5f, StartColor.g * 0.5f, StartColor.b * 0.5f, StartColor.a};
    }
    /// Puts the control back to rest at once.
    void ResetState();

    void Start() override;

  private:
    void OnPressAnimation();
    void OnReleaseAnimation();
    bool started_ = false;
};

}  // namespace hoopfall
