#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "ui/UIEvent.h"

namespace hoopfall::platform {
class Image;
class ScrollRect;
struct Color;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A control that tells a tap from a drag: a press and release that moved less than
/// `maxPressThreshold` pixels fires `onPress`; a drag past `maxDragThreshold` releases the
/// control while the finger is still down. Drags go on to an enclosing scroll list.
class UIBaseInteractive : public platform::Component, public platform::PointerHandler {
  public:
    /// The name content gives the control ("home.play"), by which the screens wire it and scripted
    /// runs press it; empty for a control nobody presses by name.
    std::string controlName;
    /// The current touch moved far enough to count as a drag.
    bool isDragged = false;
    /// The current drag has already released the control.
    bool currentDragFinished = false;
    /// Distance of the pointer from the press position, per axis, in screen pixels.
    float dragX = 0.0f;
    float dragY = 0.0f;
    /// An enclosing scroll list that receives the drag events.
    platform::ScrollRect* draggableRoot = nullptr;
    std::function<void(const platform::PointerEventData&)> rootOnBeginDrag;
    std::function<void(const platform::PointerEventData&)> rootOnEndDrag;
    /// The control fires only once.
    bool IsOneTimeInteractable = false;
    /// A one-time control has fired.
    bool isTapped = false;
    float maxPressThresholdX = 100.0f;
    float maxPressThresholdY = 100.0f;
    float maxDragThresholdX = 400.0f;
    float maxDragThresholdY = 400.0f;

    /// Fired by a tap: press and release without a drag.
    UIEvent<> onPress;
    /// Fired when the pointer goes down on the control.
    UIEvent<> onFingerDown;
    /// Fired when the pointer goes up, or once when a drag goes far.
    UIEvent<> onFingerUp;

    void OnPointerDown(const platform::PointerEventData& eventData) override;
    void OnPointerUp(const platform::PointerEventData& eventData) override;
    void OnDrag(const platform::PointerEventData& eventData) override;
    void OnBeginDrag(const platform::PointerEventData& eventData) override;
    void OnEndDrag(const platform::PointerEventData& eventData) override;
    /// Fires `onPress` unless the touch dragged or a one-time control already fired.
    void OnPointerClick(const platform::PointerEventData& eventData) override;

  protected:
    /// The sink of a press: completes the picture's tweens, records its resting height in
    /// `pressedY`, then tints it and moves it 5 down and to 0.98 in 0.1 s of real time.
    static void AnimatePress(platform::Image& avatar, platform::Color tint, float& pressedY);
    /// The way back: completes the picture's tweens, then tints it and moves it to `pressedY` and
    /// scale 1 in 0.1 s of real time.
    static void AnimateRelease(platform::Image& avatar, platform::Color tint, float pressedY);
};

}  // namespace hoopfall
