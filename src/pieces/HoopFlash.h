#pragma once

#include "platform/Component.h"

namespace hoopfall::platform {
class SpriteRenderer;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class Basket;

/// The moment a hoop is passed, drawn over the hoop that has just gone: a copy of its rim
/// flashes white and fades, and its net swings and stretches as if the ball had just gone
/// through; a swish swings harder and glows longer. Pooled as "eHoopFlash"; recycles itself.
class HoopFlash : public platform::Component {
  public:
    /// The back of the rim, the net and the front of the rim, as the hoop draws them.
    platform::SpriteRenderer* back = nullptr;
    platform::SpriteRenderer* net = nullptr;
    platform::SpriteRenderer* front = nullptr;
    /// A white glow over the rim: the flash itself.
    platform::SpriteRenderer* glow = nullptr;
    /// Seconds the flash lasts.
    float duration = 0.55f;

    /// Spawns a flash over `hoop` from the pool; `streak` is the swish streak including this
    /// pass (0 when the pass is not a swish).
    static void Spawn(const Basket& hoop, int streak);
    /// Starts the flash; stronger with the streak.
    void Play(int streak);
    /// Swing of the net, degrees, `t` seconds after the pass with swing amplitude `amplitude`.
    static float NetAngle(float t, float amplitude);

    void OnEnable() override;
    void Update() override;

  private:
    bool playing_ = false;
    float time_ = 0.0f;
    float amplitude_ = 0.0f;
    float strength_ = 0.0f;
};

}  // namespace hoopfall
