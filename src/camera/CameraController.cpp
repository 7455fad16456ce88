/*
 * Moves this object up and down after the target ball, once per LateUpdate. WillFollowTarget
 * reports whether the ball has left a band around transformPosY; LateUpdate then adds the ball's
 * movement since the last frame, eased by a factor that grows while the chase lasts. lastTargetY,
 * transformPosY and ease carry over between frames, and StopFollowing realigns the first two with
 * the ball. The remaining methods serve the shake animation, blur, backdrop and view tests.
 */
#include "camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/BlurEffect.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using namespace platform;

namespace {
/// Spherical interpolation of two position vectors: the angle and the length are blended.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    const float la = a.Magnitude(), lb = b.Magnitude();
    // A zero-length vector has no direction and cannot be normalised, so the blend is a straight
    // line here.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vector3 na = a / la, nb = b / lb;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float dot = std::clamp(na.x * nb.x + na.y * nb.y + na.z * nb.z, -1.0f, 1.0f);
    Vector3 rel = nb - na * dot;
    const float relLength = rel.Magnitude();
    // Along one line (the camera only follows the ball down and up) the angle plays no part.
    Vector3 direction = na;
    if (relLength > 1e-6f) {
        const float theta = std::acos(dot) * t;
        direction = na * std::cos(theta) + (rel / relLength) * std::sin(theta);
    }
    return direction * (la + (lb - la) * t);
}
}  // namespace

void CameraController::Awake() {
    instance_ = this;
    if (target) lastTargetY = target->transform().localPosition().y;
}

void CameraController::OnDestroy() {
    // A newer instance may have woken already, and its pointer must survive this one.
    if (instance_ == this) instance_ = nullptr;
}

// The band's edges count as inside: with transformPosY 10, bottomLimit 0 and topLimit 4, heights
// from 10 to 14 give false.
bool CameraController::WillFollowTarget() const {
    if (!target || target->State != PlayerState::Active) return false;
    const float y = target->transform().position().y;
    return y < transformPosY - bottomLimit || y > transformPosY + topLimit;
}

void CameraController::LateUpdate() {
    const float ballY = target ? target->transform().position().y : 0.0f;
    bool moved = false;
    if (WillFollowTarget()) {
        const float cameraY = transform().position().y;
        const float velocityY = target->rigid2D ? target->rigid2D->velocity().y : 0.0f;
        const bool runningAway =
            (ballY > cameraY && velocityY > 0.0f) || (ballY < cameraY && velocityY < 0.0f);
        if (runningAway) {
            // This is one frame's movement, because lastTargetY is refreshed below even in frames
            // without a chase.
            gapY = ballY - lastTargetY;
            transformPosY = cameraY + gapY;
            transform().SetPosition(Slerp(transform().position(), {0.0f, transformPosY, 0.0f},
                                          std::clamp(ease, 0.0f, 1.0f)));
            // Starting from 0.1, the factor passes 1 after 13 chasing frames; the clamp above
            // holds the blend at 1 from then on.
            ease *= 1.2f;
            moved = true;
        }
    }
    if (!moved) ease = initEase;
    if (target) lastTargetY = ballY;
}

void CameraController::StopFollowing() {
    if (!target) return;
    const float y = target->transform().position().y;
    lastTargetY = y;
    transformPosY = y;
    transform().SetPosition({0.0f, y, 0.0f});
}

void CameraController::Shake() {
    if (cam) cam->Play("Shake", 0, 0.0f);
}

void CameraController::DoBlur(bool on) {
    if (!blurEffect) return;
    blurEffect->SetEnabled(on);
    blurEffect->SetIterations(on ? 2 : 0);
}

void CameraController::DoLight(bool lighter) {
    if (!staticBg) return;
    SpriteRenderer* bg = staticBg;
    if (lighter) {
        bg->gameObject().SetActive(true);
        GraphicTweens::Fade(*bg, 1.0f, 0.2f);
    } else {
        // The object is switched off when the fade ends; doing it earlier would make the picture
        // vanish at once.
        GraphicTweens::Fade(*bg, 0.0f, 0.2f).OnComplete([bg] {
            bg->gameObject().SetActive(false);
        });
    }
}

bool CameraController::IsObjectOutOfView(const Transform& t) const {
    return std::fabs(t.position().y - transform().position().y) >
           GlobalManager::ScreenSize.y * 0.5f;
}

Vector2 CameraController::GetCameraPos() const {
    return transform().position().XY();
}

void CameraController::SetViewStats(bool) {
    topLimit = GlobalManager::ScreenSize.y / 3.0f;
    bottomLimit = 0.0f;
}

}  // namespace hoopfall
