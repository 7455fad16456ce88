#pragma once

#include "platform/Component.h"
#include "platform/PointerHandler.h"

namespace hoopfall {

/// The play area: a press anywhere on it makes the ball hop. It also reads the debugging keys
/// A, S and D that switch the ball's trails.
class TouchController : public platform::Component, public platform::PointerHandler {
  public:
    void OnPointerDown(const platform::PointerEventData& data) override;
    void Update() override;
};

}  // namespace hoopfall
