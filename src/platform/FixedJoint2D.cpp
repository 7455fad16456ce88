/*
 * Builds a Box2D weld joint between two bodies and keeps its spring in step with the frequency and
 * damping ratio. Both settings are stored first, so they can be set before a joint exists:
 * CreateJoint reads them when it builds one, and ApplySpring pushes later changes into the live
 * joint.
 */
#include "platform/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace hoopfall::platform {

namespace {

// Box2D's weld spring is an angular stiffness and damping derived from the bodies' inertia.
void Spring(float frequency, float dampingRatio, const b2Body& a, const b2Body& b, float& stiffness,
            float& damping) {
    // Zero stiffness is what Box2D takes as a rigid weld, so at frequency 0 the damping ratio has
    // no effect.
    stiffness = 0.0f;
    damping = 0.0f;
    if (frequency > 0.0f) b2AngularStiffness(stiffness, damping, frequency, dampingRatio, &a, &b);
}

}  // namespace

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                                   const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                                   bool /*mirrored*/) {
    b2WeldJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = connected.GetLocalPoint(connectedAnchor);
    def.localAnchorB = own.GetLocalPoint(ownAnchor);
    // Keeps the angle the bodies have now as the rest angle, B minus A: own at 30 degrees and
    // connected at 10 are held 20 apart.
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    def.collideConnected = enableCollision();
    Spring(frequency_, dampingRatio_, connected, own, def.stiffness, def.damping);
    return world.CreateJoint(&def);
}

void FixedJoint2D::ApplySpring() {
    auto* joint = static_cast<b2WeldJoint*>(this->joint());
    if (!joint) return;
    float stiffness = 0.0f, damping = 0.0f;
    Spring(frequency_, dampingRatio_, *joint->GetBodyA(), *joint->GetBodyB(), stiffness, damping);
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = std::max(0.0f, hertz);
    ApplySpring();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    ApplySpring();
}

}  // namespace hoopfall::platform
