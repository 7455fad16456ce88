#pragma once

#include "platform/Component.h"

namespace hoopfall {

/// Fades the graphic on its object to `alpha` and back, forever, on real time: a hint that
/// breathes ("TAP PLAY TO DROP THE BALL").
class UIBlink : public platform::Component {
  public:
    /// The opacity the graphic fades to and from.
    float alpha = 0.35f;
    /// Seconds of one fade.
    float duration = 0.8f;

    void Awake() override;
};

}  // namespace hoopfall
