#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace hoopfall::platform {
class Image;
}

namespace hoopfall {

/// A short full-screen flash over the play: white-red when the ball bursts, gold for a new best
/// score. The picture lets every press through. Runs on real time.
class ScreenFlash : public platform::Component {
  public:
    platform::Image* image = nullptr;

    /// Flashes `color` at `alpha`, fading out over `seconds`.
    void Flash(platform::Color color, float alpha, float seconds);
    /// The opacity the flash shows now.
    float alpha() const { return alpha_; }

    void Update() override;

  private:
    platform::Color color_;
    float alpha_ = 0.0f;
    float fadePerSecond_ = 0.0f;
};

}  // namespace hoopfall
