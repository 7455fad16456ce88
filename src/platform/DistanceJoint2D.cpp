/*
 * Builds a Box2D distance joint and keeps its limits in step with the stored settings. CreateJoint
 * reads the settings when the joint is made; SetDistance and SetMaxDistanceOnly store first and
 * then update a live joint through ApplyLengths.
 */
#include "platform/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace hoopfall::platform {

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                                      const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                                      bool /*mirrored*/) {
    // The measured distance overwrites distance_, so a value from SetDistance lasts through a
    // build only with automatic configuration off.
    if (autoConfigureDistance_) distance_ = b2Distance(connectedAnchor, ownAnchor);
    b2DistanceJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = connected.GetLocalPoint(connectedAnchor);
    def.localAnchorB = own.GetLocalPoint(ownAnchor);
    def.collideConnected = enableCollision();
    // No spring: equal limits make a rod, a zero lower limit a rope.
    def.length = distance_;
    def.maxLength = distance_;
    def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::ApplyLengths() {
    auto* joint = static_cast<b2DistanceJoint*>(this->joint());
    if (!joint) return;
    joint->SetLength(distance_);
    // Box2D keeps the upper limit above the lower one, so lower that first.
    joint->SetMinLength(0.0f);
    // Going from a rod of 5 to one of 2, the upper limit could not pass below 5 while the lower
    // one was still there.
    joint->SetMaxLength(distance_);
    joint->SetMinLength(maxDistanceOnly_ ? 0.0f : distance_);
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(0.0f, distance);
    ApplyLengths();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool automatic) {
    autoConfigureDistance_ = automatic;
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxDistanceOnly_ = maxOnly;
    ApplyLengths();
}

}  // namespace hoopfall::platform
