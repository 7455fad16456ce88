/*
 * Follows a target once a frame and drives the real camera from the result. LateUpdate measures
 * how far the target is from its wanted screen point, lets FollowAxis turn that into a move on
 * each axis, and stores the outcome in state_. The extensions then edit state_ before it is copied
 * to the output camera. The framing and extension pointers are cached and looked up again when the
 * component count changes.
 */
#include "platform/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/CameraFraming.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/VirtualCameraExtension.h"

namespace hoopfall::platform {

namespace {
// Damping closes all but 1 % of the gap in the damping time.
constexpr float kLogNegligibleResidual = 4.60517f;
}  // namespace

CameraFraming* VirtualCamera::framing() const {
    RefreshParts();
    return framing_;
}

void VirtualCamera::RefreshParts() const {
    // Components are only ever added to an object, so a count that did not change means the
    // parts found last time are still the parts.
    const auto& components = gameObject().components();
    if (components.size() == partsSeen_) return;
    partsSeen_ = components.size();
    framing_ = GetComponent<CameraFraming>();
    extensions_.clear();
    for (const auto& c : components)
        if (auto* ext = dynamic_cast<VirtualCameraExtension*>(c.get())) extensions_.push_back(ext);
}

// Returns how far to move on one axis. With error 3, deadHalf 1, softHalf 2, damping 1 and dt 0.1,
// the excess is 2 and the share about 0.37, so the damped move is 0.74. That would leave 2.26,
// outside the soft zone, so the move becomes 1.
float VirtualCamera::FollowAxis(float error, float deadHalf, float softHalf, float damping,
                                float dt) const {
    // Raised to zero first, because std::clamp needs an upper bound that is not below the lower
    // one.
    softHalf = std::max(softHalf, 0.0f);
    deadHalf = std::clamp(deadHalf, 0.0f, softHalf);
    if (std::fabs(error) <= deadHalf) return 0.0f;
    const float sign = error > 0.0f ? 1.0f : -1.0f;
    const float excess = error - sign * deadHalf;
    float move = excess;
    if (damping > 0.0f) {
        if (dt > 0.0f) {
            // The single cached entry serves both axes, so differing x and y dampings work it out
            // again on each call. The zeroed initial entry cannot match, as dt and damping are
            // above zero here.
            if (Mathf::Bits(dt) != Mathf::Bits(easing_.dt) ||
                Mathf::Bits(damping) != Mathf::Bits(easing_.damping))
                easing_ = {dt, damping, 1.0f - std::exp(-kLogNegligibleResidual * dt / damping)};
            move = excess * easing_.share;
        } else {
            // With no time passed damping closes nothing, but the soft zone limit below still
            // applies.
            move = 0.0f;
        }
    }
    // Never let the target leave the soft zone.
    const float left = error - move;
    if (std::fabs(left) > softHalf) move = error - sign * softHalf;
    return move;
}

void VirtualCamera::LateUpdate() {
    const float dt = Time::deltaTime();
    Vector3 raw = transform().position();
    if (follow) {
        const float height = 2.0f * orthographicSize;
        const float aspect =
            Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
        const float width = height * aspect;
        const Vector3 target = follow->position();
        const CameraFraming* f = framing();
        const CameraFraming defaults;
        const CameraFraming& fr = f ? *f : defaults;
        const float errorX = target.x - (raw.x + (fr.screenX - 0.5f) * width);
        // screenY counts down from the top while world y goes up, hence the swapped subtraction:
        // at size 5, a screenY of 0.25 wants the target 2.5 units above the centre.
        const float errorY = target.y - (raw.y + (0.5f - fr.screenY) * height);
        raw.x += FollowAxis(errorX, fr.deadZoneWidth * width * 0.5f,
                            fr.softZoneWidth * width * 0.5f, fr.xDamping, dt);
        raw.y += FollowAxis(errorY, fr.deadZoneHeight * height * 0.5f,
                            fr.softZoneHeight * height * 0.5f, fr.yDamping, dt);
        transform().SetPosition(raw);
    }
    state_.rawPosition = raw;
    // Cleared every frame so that corrections do not pile up. The transform was already set from
    // the raw position, so a correction in state_ does not feed into the next follow step.
    state_.positionCorrection = {};
    state_.orthographicSize = orthographicSize;
    RefreshParts();
    for (VirtualCameraExtension* ext : extensions_) {
        if (!ext->isActiveAndEnabled()) continue;
        // One extension goes through all four stages before the next begins, so a later one sees
        // the finished changes of those before it.
        for (CameraStage stage :
             {CameraStage::Body, CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize})
            ext->PostPipelineStageCallback(*this, stage, state_, dt);
    }
    if (outputCamera) {
        Transform& cam = outputCamera->transform();
        const Vector3 p = state_.finalPosition();
        // Keeps the real camera's own z, so only x and y follow.
        cam.SetPosition({p.x, p.y, cam.position().z});
        outputCamera->SetOrthographicSize(state_.orthographicSize);
    }
}

}  // namespace hoopfall::platform
