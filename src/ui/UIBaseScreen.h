#pragma once

#include <functional>

#include "platform/Component.h"
#include "ui/ControlLookup.h"
#include "ui/ScreenID.h"

namespace hoopfall::platform {
class CanvasGroup;
class RectTransform;
}  // namespace hoopfall::platform

namespace hoopfall {

/// The base of every screen: opens and closes it with a short real-time tween and records which
/// screen is current.
class UIBaseScreen : public platform::Component {
  public:
    /// Anchored y a title bar slides in from and out to.
    static constexpr float kTitleOffsetY = 113.0f;

    /// The id recorded as current when the screen opens.
    ScreenID screenID = ScreenID::Home;
    /// The screen's contents: their shared opacity and whether they take presses.
    platform::CanvasGroup* content = nullptr;
    /// An optional title bar that slides in from above.
    platform::RectTransform* titleBg = nullptr;
    ScreenTween tweenType = ScreenTween::None;
    /// Called after a zoomed screen has finished closing (a None screen never calls it).
    std::function<void()> onHidden;

    /// Records the screen as current, activates it and fades (and zooms) its contents in.
    virtual void Show();
    /// Stops its presses and closes it: at once (None) or zoomed out over 0.2 s (Zoom).
    virtual void Hide();
    /// Wires the screen's controls to the operations they call, once, after the screens are
    /// built from content.
    virtual void BindControls(const ControlLookup& /*control*/) {}
};

}  // namespace hoopfall
