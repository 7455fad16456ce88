/*
 * Each physics step advances the angle and angular velocity, turns the angle into a position on
 * the rope's circle, then tilts the piece to match. Only after that are the direction, folded
 * angle and swoosh flag read back from the transform, so they describe the new pose.
 */
#include "pieces/Pendulum.h"

#include <cmath>

#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hoopfall {

using namespace platform;

void Pendulum::Awake() {
    omega_k1 = initAngularVelocity;
    theta_k1 = initAngle;
    p0 = isLocal ? transform().localPosition() : transform().position();
}

void Pendulum::EulerCromer() {
    const float dt = Time::fixedDeltaTime();
    omega_k = omega_k1;
    theta_k = theta_k1;
    // The velocity is updated first and the angle then uses the new value, which keeps the swing
    // from gaining height over time. With the defaults and dt 0.02, 30° gives ω ≈ −0.05 and θ ≈
    // 29.999°.
    omega_k1 = omega_k - dt * theta_k * (Gravity / RopeLength);
    theta_k1 = theta_k + omega_k1 * dt;
}

void Pendulum::PolarToCartesian() {
    const float theta = theta_k1 * Mathf::Deg2Rad;
    // The pivot's x enters negated: a pendulum authored at x = 0 swings about x = 0.
    p = {-p0.x - RopeLength * std::sin(theta), p0.y - RopeLength * std::cos(theta), p0.z};
    if (isLocal)
        transform().SetLocalPosition(p);
    else
        transform().SetPosition(p);
}

void Pendulum::RotateWithMotion(Transform& t) {
    // At θ = 30 the tilt is −33 degrees.
    const float z = -1.1f * theta_k1;
    if (isLocal) {
        const Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, e.y, z});
    } else {
        const Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, z});
    }
}

float Pendulum::CurrentX() const {
    return isLocal ? transform().localPosition().x : transform().position().x;
}

void Pendulum::FixedUpdate() {
    EulerCromer();
    PolarToCartesian();
    RotateWithMotion(transform());
    const float x = CurrentX();
    // An unchanged x counts as 1.
    moveDirection = lastX > x ? -1 : 1;
    angle = Mathf::WrapAngle(transform().localEulerAngles().z);
    if (!swooshOn && angle > -20.0f && angle < 20.0f) swooshOn = true;
    if (angle >= 20.0f || angle <= -20.0f) swooshOn = false;
    lastX = x;
}

}  // namespace hoopfall
