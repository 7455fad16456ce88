/*
 * Turns hinge settings, kept in degrees in the object's own frame, into a Box2D revolute joint and
 * keeps the two in step. Building the joint and changing it later share one conversion, which
 * flips the sense of turning on a mirrored object. The setters store their value first and then
 * push all the settings to the live joint, so nothing is rebuilt. While there is no joint, the
 * stored values wait for the next build.
 */
#include "platform/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/Mathf.h"

namespace hoopfall::platform {

namespace {

b2RevoluteJoint* Revolute(b2Joint* joint) {
    return static_cast<b2RevoluteJoint*>(joint);
}

}  // namespace

HingeJoint2D::BoxSettings HingeJoint2D::ForBox2D(bool mirrored) const {
    // Mirrored, a counter-clockwise turn as drawn is a clockwise one for Box2D.
    float sense = mirrored ? -1.0f : 1.0f;
    // Flipping the sign also swaps which bound is smaller, hence the min and max below: limits of
    // -30 and 90 degrees turn into 30 and -90 when mirrored and go out as -90 to 30, in radians.
    float a = sense * lowerAngle_ * Mathf::Deg2Rad;
    float b = sense * upperAngle_ * Mathf::Deg2Rad;
    return {std::min(a, b), std::max(a, b), sense * motorSpeed_ * Mathf::Deg2Rad};
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                                   const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                                   bool mirrored) {
    BoxSettings settings = ForBox2D(mirrored);
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = connected.GetLocalPoint(connectedAnchor);
    def.localAnchorB = own.GetLocalPoint(ownAnchor);
    // Taking the present angle between the bodies as the reference makes the joint angle zero in
    // the pose it is built in.
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerAngle = settings.lower;
    def.upperAngle = settings.upper;
    def.enableMotor = useMotor_;
    def.motorSpeed = settings.motorSpeed;
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplyLimitsAndMotor() {
    b2RevoluteJoint* joint = Revolute(this->joint());
    if (!joint) return;
    // Uses the sense the live joint was built with, not the object's present one.
    BoxSettings settings = ForBox2D(mirrored());
    joint->SetLimits(settings.lower, settings.upper);
    joint->EnableLimit(useLimits_);
    joint->SetMotorSpeed(settings.motorSpeed);
    joint->SetMaxMotorTorque(maxMotorTorque_);
    joint->EnableMotor(useMotor_);
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(float lowerAngle, float upperAngle) {
    lowerAngle_ = std::min(lowerAngle, upperAngle);
    upperAngle_ = std::max(lowerAngle, upperAngle);
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    maxMotorTorque_ = std::max(0.0f, torque);
    ApplyLimitsAndMotor();
}

float HingeJoint2D::jointAngle() const {
    b2RevoluteJoint* joint = Revolute(this->joint());
    if (!joint) return 0.0f;
    return (mirrored() ? -1.0f : 1.0f) * joint->GetJointAngle() * Mathf::Rad2Deg;
}

}  // namespace hoopfall::platform
