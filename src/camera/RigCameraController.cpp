/*
 * Steers the game camera through a virtual camera whose follow target is the ball, and adds
 * framing, shake, blur and backdrop effects. StopFollowing and Zoom change the position or framing
 * first and then start CoStartFollowing, which attaches the ball again. Blur and shading run as
 * tweens when a TweenManager exists and are otherwise applied directly. Most scene references are
 * optional, and an unset one skips its step.
 */
#include "camera/RigCameraController.h"

#include <cmath>

#include "camera/CameraShake.h"
#include "platform/BlurEffect.h"
#include "platform/Camera.h"
#include "platform/CameraFraming.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"
#include "platform/VirtualCamera.h"
#include "player/PlayerController.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using namespace platform;

void RigCameraController::Awake() {
    instance_ = this;
    if (rig) cameraFraming = rig->GetComponent<CameraFraming>();
}

void RigCameraController::Start() {
    GlobalManager* global = GlobalManager::Instance();
    if (rig && global && global->StageCamera)
        rig->orthographicSize = global->StageCamera->orthographicSize();
}

void RigCameraController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void RigCameraController::StartFollowing() {
    // Without a ball the rig keeps whatever target it had.
    if (PlayerController* ball = PlayerController::Instance()) FollowTarget(&ball->transform());
}

void RigCameraController::FollowTarget(Transform* t) {
    if (rig) rig->follow = t;
}

void RigCameraController::StopFollowing(Vector3 atPos, std::function<void()> callback) {
    Vector3 own = transform().position();
    transform().SetPosition({0.0f, atPos.y, own.z});
    if (thisCamera) {
        Vector3 local = thisCamera->transform().localPosition();
        thisCamera->transform().SetLocalPosition({0.0f, 0.0f, local.z});
    }
    if (rig) {
        Vector3 rigPos = rig->transform().position();
        // Read after the move above, so the rig lands on x 0 at the height of atPos while keeping
        // its own depth.
        Vector3 mine = transform().position();
        rig->transform().SetPosition({mine.x, mine.y, rigPos.z});
    }
    StartRoutine("CoStartFollowing", CoStartFollowing(std::move(callback)));
}

// Attaches the ball at the end of the frame, runs the callback, and attaches it again after the
// next fixed update. The second call puts the ball back as target if the callback changed it.
Routine RigCameraController::CoStartFollowing(std::function<void()> callback) {
    co_await WaitForEndOfFrame{};
    StartFollowing();
    if (callback) callback();
    co_await WaitForFixedUpdate{};
    StartFollowing();
}

void RigCameraController::Zoom(bool isIn) {
    // Awake finds no framing when the rig was not yet set, so the lookup is tried again here.
    if (!cameraFraming && rig) cameraFraming = rig->GetComponent<CameraFraming>();
    if (cameraFraming) {
        cameraFraming->softZoneHeight = isIn ? 0.0f : camSoftZoneHeight;
        cameraFraming->screenY = isIn ? 0.5f : camScreenY;
    }
    StartRoutine("CoStartFollowing", CoStartFollowing(nullptr));
}

void RigCameraController::Shake() {
    if (camShake) camShake->Shake(Direction::Both, 0.2f);
}

void RigCameraController::DoBlur(bool on) {
    if (!blurEffect) return;
    TweenManager* tweens = TweenManager::Instance();
    if (on) {
        blurEffect->SetEnabled(true);
        if (tweens) {
            // A ramp still running would keep writing iterations against the new one.
            tweens->KillTweensOf(blurEffect);
            BlurEffect* blur = blurEffect;
            tweens
                ->To([blur] { return static_cast<float>(blur->iterations()); },
                     [blur](float v) { blur->SetIterations(static_cast<int>(std::lround(v))); },
                     2.0f, 0.3f)
                .SetTarget(blurEffect, &blurEffect->gameObject());
        } else {
            blurEffect->SetIterations(2);
        }
    } else {
        // The ramp has to stop before the reset, or its next step would raise the iterations
        // again.
        if (tweens) tweens->KillTweensOf(blurEffect);
        blurEffect->SetIterations(0);
        blurEffect->SetEnabled(false);
    }
}

void RigCameraController::DoLight(bool lighter) {
    GlobalManager* global = GlobalManager::Instance();
    Camera* stageCamera = global ? global->StageCamera : nullptr;
    TweenManager* tweens = TweenManager::Instance();
    // The shades are about 0.21 for play and 0.08 for home, equal in red, green and blue.
    const float shade = lighter ? 54.0f / 255.0f : 20.0f / 255.0f;
    const Color target(shade, shade, shade, 0.0f);
    if (stageCamera && tweens)
        GraphicTweens::BackgroundColor(*stageCamera, target, 0.2f);
    else if (stageCamera)
        stageCamera->SetBackgroundColor(target);
    if (!staticBg) return;
    SpriteRenderer* bg = staticBg;
    if (lighter) {
        // The object has to be active for the fade-in to be seen, since the fade-out leaves it
        // inactive.
        bg->gameObject().SetActive(true);
        if (tweens) GraphicTweens::Fade(*bg, 1.0f, 0.2f);
    } else if (tweens) {
        GraphicTweens::Fade(*bg, 0.0f, 0.2f).OnComplete([bg] {
            bg->gameObject().SetActive(false);
        });
    } else {
        bg->gameObject().SetActive(false);
    }
}

// Compares heights only. With a screen height of 10 and the camera at 20, an object at 25 is still
// in view and one at 25.1 is not. Without a camera nothing counts as out of view.
bool RigCameraController::IsObjectOutOfView(const Transform& t) const {
    if (!thisCamera) return false;
    return std::fabs(t.position().y - thisCamera->transform().position().y) >
           GlobalManager::ScreenSize.y * 0.5f;
}

Vector2 RigCameraController::GetCameraPos(bool isLocal) const {
    if (!thisCamera) return {};
    const Transform& t = thisCamera->transform();
    return isLocal ? t.localPosition().XY() : t.position().XY();
}

}  // namespace hoopfall
