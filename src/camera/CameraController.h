#pragma once

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class Animator;
class BlurEffect;
class SpriteRenderer;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

class PlayerController;

/// A second, self-contained follower: it moves its own object after the ball when the ball runs
/// away from the view. The game itself only calls `UnPush`; every other camera operation of the
/// game goes to RigCameraController.
class CameraController : public platform::Component {
  public:
    static CameraController* Instance() { return instance_; }

    PlayerController* target = nullptr;
    /// Plays the "Shake" state.
    platform::Animator* cam = nullptr;
    platform::BlurEffect* blurEffect = nullptr;
    platform::SpriteRenderer* staticBg = nullptr;
    float lastTargetY = 0.0f;
    float transformPosY = 0.0f;
    float gapY = 0.0f;
    float bottomLimit = 0.0f;
    float topLimit = 0.0f;
    float ease = 1.0f;
    float initEase = 0.1f;
    float pushDirection = 0.0f;

    bool WillFollowTarget() const;
    void StopFollowing();
    void Shake();
    void DoBlur(bool on);
    void DoLight(bool lighter);
    bool IsObjectOutOfView(const platform::Transform& t) const;
    platform::Vector2 GetCameraPos() const;
    void SetViewStats(bool isUpsideDown);
    void PushUp() { pushDirection = 1.0f; }
    void PushDown() { pushDirection = -1.0f; }
    void UnPush() { pushDirection = 0.0f; }
    void ResetEase() {}

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    static inline CameraController* instance_ = nullptr;
};

}  // namespace hoopfall
