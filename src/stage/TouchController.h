#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace hoopfall::platform {
class GameObject;
}

namespace hoopfall {

/// The play area: a press anywhere on it makes the ball hop. It also reads the debugging keys
/// A, S and D that switch the ball's trails, and Escape (a phone's back button), which presses
/// the pause or back control of whatever screen is on top.
class TouchController : public platform::Component, public platform::PointerHandler {
  public:
    /// The controls Escape may press, set by the scene: the first one that is on screen and not
    /// covered by another screen takes the press.
    std::vector<platform::GameObject*> backControls;

    void OnPointerDown(const platform::PointerEventData& data) override;
    void Update() override;

  private:
    /// Presses the first back control a finger on its centre would reach; false when none.
    bool PressBack();

    bool escapeHeld_ = false;
};

}  // namespace hoopfall
