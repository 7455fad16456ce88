#pragma once

#include "platform/Joint2D.h"

namespace hoopfall::platform {

/// Welds the two bodies together (Box2D weld joint), rigidly or, with a frequency, as a spring.
class FixedJoint2D : public Joint2D {
  public:
    FixedJoint2D() = default;

    /// Spring frequency in hertz; 0 (the default) welds rigidly.
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    /// Spring damping: 0 oscillates freely, 1 settles without overshoot.
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

  protected:
    b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                         const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                         bool mirrored) override;

  private:
    void ApplySpring();

    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace hoopfall::platform
