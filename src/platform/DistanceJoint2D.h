#pragma once

#include "platform/Joint2D.h"

namespace hoopfall::platform {

/// Keeps the two anchors at a fixed distance (a rigid rod), or at most that far apart (a rope).
class DistanceJoint2D : public Joint2D {
  public:
    DistanceJoint2D() = default;

    /// The distance kept between the anchors, in world units.
    float distance() const { return distance_; }
    void SetDistance(float distance);
    /// When true (the default) the distance is measured between the anchors each time the joint
    /// is built.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool automatic);
    /// When true the anchors may come closer than `distance`, only not farther.
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

  protected:
    b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                         const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                         bool mirrored) override;

  private:
    void ApplyLengths();

    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace hoopfall::platform
