/*
 * Shifts the virtual camera by a new random offset at each Body stage while isShaking is set,
 * which Shake turns on and a delayed CancelShaking turns off.
 */
#include "camera/CameraShake.h"

#include "platform/Random.h"

namespace hoopfall {

using platform::Random;

void CameraShake::Shake(Direction d, float duration) {
    direction = d;
    isShaking = true;
    // An earlier shake's pending cancel would otherwise end this one too early.
    CancelInvoke("CancelShaking");
    Invoke(
        "CancelShaking", [this] { CancelShaking(); }, duration);
}

platform::Vector3 CameraShake::GetOffset() const {
    const bool horizontal = direction == Direction::Horizontal || direction == Direction::Both;
    const bool vertical = direction == Direction::Vertical || direction == Direction::Both;
    const float x = horizontal ? Random::Range(-m_Range, m_Range) : 0.0f;
    const float y = vertical ? Random::Range(-m_Range, m_Range) : 0.0f;
    // Depth is shaken for every direction, so Horizontal moves x and z.
    return {x, y, Random::Range(-m_Range, m_Range)};
}

void CameraShake::PostPipelineStageCallback(platform::VirtualCamera&, platform::CameraStage stage,
                                            platform::CameraState& state, float) {
    if (stage == platform::CameraStage::Body && isShaking) state.positionCorrection += GetOffset();
}

}  // namespace hoopfall
