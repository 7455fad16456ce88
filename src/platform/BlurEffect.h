#pragma once

#include <algorithm>

#include "platform/Component.h"

namespace hoopfall::platform {

/// Blurs the world behind screens: put it on the camera's object. While it is enabled with
/// iterations above 0, the renderer draws the world to a texture and blurs it, each iteration
/// one more down-sampling pass (each roughly doubles the blur radius); screens stay sharp.
class BlurEffect : public Component {
  public:
    /// Most passes the renderer runs; more would only shrink the picture to a pixel.
    static constexpr int kMaxIterations = 8;

    int iterations() const { return iterations_; }
    /// 0 turns the blur off while leaving the component enabled.
    void SetIterations(int iterations) { iterations_ = std::clamp(iterations, 0, kMaxIterations); }

  private:
    int iterations_ = 0;
};

}  // namespace hoopfall::platform
