#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class BlurEffect;
class Camera;
class CameraFraming;
class SpriteRenderer;
class Transform;
class VirtualCamera;
}  // namespace hoopfall::platform

namespace hoopfall {

class CameraShake;

/// The game's one entry point for the camera: follow, home and play framing, shake on death,
/// blur behind popups, backdrop shading, and the out-of-view test used by segments and lasers.
class RigCameraController : public platform::Component {
  public:
    static RigCameraController* Instance() { return instance_; }

    CameraShake* camShake = nullptr;
    platform::BlurEffect* blurEffect = nullptr;
    /// A still backdrop picture shown during play.
    platform::SpriteRenderer* staticBg = nullptr;
    /// The real orthographic camera.
    platform::Camera* thisCamera = nullptr;
    /// The virtual camera that follows the ball.
    platform::VirtualCamera* rig = nullptr;
    platform::CameraFraming* cameraFraming = nullptr;

    /// Play framing values (the first and last are what Zoom(false) applies).
    float camScreenY = 0.35f;
    float camDeadZoneWidth = 1.0f;
    float camDeadZoneHeight = 0.3f;
    float camSoftZoneWidth = 2.0f;
    float camSoftZoneHeight = 0.42f;

    void StartFollowing();
    void FollowTarget(platform::Transform* t);
    void UnfollowTarget() { FollowTarget(nullptr); }
    /// Jumps to the stage's centre line at the height of `atPos`, then follows the ball again.
    void StopFollowing(platform::Vector3 atPos, std::function<void()> callback);
    platform::Routine CoStartFollowing(std::function<void()> callback);
    /// Home framing (true: the ball centred) or play framing (false).
    void Zoom(bool isIn);
    void Shake();
    void DoBlur(bool on);
    /// Play shading (true) or home shading (false).
    void DoLight(bool lighter);
    /// True when `t` is more than half a screen height above or below the camera.
    bool IsObjectOutOfView(const platform::Transform& t) const;
    platform::Vector2 GetCameraPos(bool isLocal) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline RigCameraController* instance_ = nullptr;
};

}  // namespace hoopfall
