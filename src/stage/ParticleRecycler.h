#pragma once

#include "platform/Component.h"

namespace hoopfall::platform {
class ParticleSystem;
}

namespace hoopfall {

/// Returns a pooled particle effect to the pool once it has played.
class ParticleRecycler : public platform::Component {
  public:
    platform::ParticleSystem* e = nullptr;
    /// Seconds; 0 stands for the particle system's own duration.
    float duration = 0.0f;

    void SelfRecycle();
    void OnEnable() override;
};

}  // namespace hoopfall
