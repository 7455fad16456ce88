#pragma once

#include <memory>

#include "platform/Component.h"

namespace hoopfall::platform {
class AudioClip;
}

namespace hoopfall {

/// The common parent of the effects the ball and the hoops spawn; holds the laser sounds.
class EffectController : public platform::Component {
  public:
    static EffectController* Instance() { return instance_; }

    std::shared_ptr<platform::AudioClip> SfxLaserStart;
    std::shared_ptr<platform::AudioClip> SfxLaserLoop;
    std::shared_ptr<platform::AudioClip> SfxLaserLoopRed;

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline EffectController* instance_ = nullptr;
};

}  // namespace hoopfall
