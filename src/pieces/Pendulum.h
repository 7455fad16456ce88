#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class AudioClip;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A swinging piece: every physics step it integrates a linear, undamped pendulum about the
/// point where it was created and tilts with the swing.
class Pendulum : public platform::Component {
  public:
    /// L: distance from the pivot, and the divisor in the equation of motion.
    float RopeLength = 9.81f;
    /// g in the equation of motion.
    float Gravity = 0.81f;
    /// θ at start, degrees.
    float initAngle = 30.0f;
    /// ω at start, degrees per second.
    float initAngularVelocity = 0.0f;
    /// Work in local (true) or world (false) coordinates.
    bool isLocal = true;
    /// Angle and angular velocity before (k) and after (k1) the current step.
    float theta_k = 0.0f;
    float omega_k = 0.0f;
    float theta_k1 = 0.0f;
    float omega_k1 = 0.0f;
    /// The pivot: the piece's position when it was created.
    platform::Vector3 p0;
    /// The position computed in the current step.
    platform::Vector3 p;
    /// −1 when x decreased in the last step, else 1.
    int moveDirection = 1;
    /// x after the last step.
    float lastX = 0.0f;
    /// The local angle z folded into (−180, 180].
    float angle = 0.0f;
    /// A swoosh for the bottom of the swing; not played.
    std::shared_ptr<platform::AudioClip> sfxSwoosh;
    /// On while the angle is inside (−20, 20) degrees.
    bool swooshOn = false;

    /// One semi-implicit Euler step of the linearised pendulum (degrees).
    void EulerCromer();
    /// Places the piece on its circle about `p0` at the angle `theta_k1`.
    void PolarToCartesian();
    /// Tilts `t` by −1.1 θ about z, keeping its x and y angles.
    void RotateWithMotion(platform::Transform& t);

    void Awake() override;
    void FixedUpdate() override;

  private:
    float CurrentX() const;
};

}  // namespace hoopfall
