#pragma once

#include "platform/Joint2D.h"

namespace hoopfall::platform {

/// A pin (Box2D revolute joint): the body turns about the anchor, optionally within angle limits
/// and driven by a motor. Angles are in degrees, measured from the pose the joint was built in,
/// counter-clockwise positive in the object's own frame: on a mirrored object limits, motor and
/// jointAngle turn the other way in the world, so a mirrored copy behaves as the mirror image.
class HingeJoint2D : public Joint2D {
  public:
    HingeJoint2D() = default;

    /// Whether the turn is kept between lowerAngle and upperAngle.
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    /// Smallest allowed turn, in degrees.
    float lowerAngle() const { return lowerAngle_; }
    /// Largest allowed turn, in degrees.
    float upperAngle() const { return upperAngle_; }
    /// Sets the allowed turn, in degrees; the two bounds are put in order.
    void SetLimits(float lowerAngle, float upperAngle);
    /// Whether the motor drives the turn.
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    /// Speed the motor drives towards, in degrees per second.
    float motorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(float degreesPerSecond);
    /// Largest torque the motor uses, in Box2D's units.
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float torque);

    /// The body's turn about the anchor since the joint was built, in degrees (0 when off).
    float jointAngle() const;

  protected:
    b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                         const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                         bool mirrored) override;

  private:
    /// Limits and motor speed in radians, in Box2D's sense of turning.
    struct BoxSettings {
        float lower, upper, motorSpeed;
    };
    BoxSettings ForBox2D(bool mirrored) const;
    void ApplyLimitsAndMotor();

    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 360.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 10000.0f;
};

}  // namespace hoopfall::platform
