/*
 * Draws a burst of fading quads, each worked out afresh from the burst's age, with no state kept
 * per particle. Update advances age_ and sets it back to -1 at the end of the lifetime, and
 * PopulateMesh draws nothing unless isPlaying.
 */
#include "ui/UIBurst.h"

#include <cmath>

#include "platform/CanvasMesh.h"
#include "platform/Mathf.h"
#include "platform/Rect.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace hoopfall {

using namespace platform;

void UIBurst::Awake() {
    Graphic::Awake();
    // The burst is decoration and must not take presses meant for controls beneath it.
    SetRaycastTarget(false);
}

void UIBurst::Update() {
    if (age_ < 0.0f) return;
    age_ += Time::unscaledDeltaTime();
    if (age_ >= lifetime) age_ = -1.0f;
}

void UIBurst::PopulateMesh(CanvasMesh& mesh, const Rect& rect, float) {
    if (!isPlaying()) return;
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    Vector2 uvMin{0.0f, 1.0f}, uvMax{1.0f, 0.0f};
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float w = static_cast<float>(texture->width()),
                    h = static_cast<float>(texture->height());
        // The larger v goes into uvMin, as in the default above: a sprite at y 0, 64 high in a
        // 256-high texture, runs from 0.25 to 0.
        uvMin = {sprite->x / w, (sprite->y + sprite->height) / h};
        uvMax = {(sprite->x + sprite->width) / w, sprite->y / h};
    }
    mesh.BeginBatch(texture);
    const Vector2 centre = rect.center();
    const float life = age_ / lifetime;
    const Color tint = color();
    for (int i = 0; i < count; ++i) {
        // Golden-angle headings spread the particles evenly; speeds step through five bands.
        const float angle = static_cast<float>(i) * 137.508f * Mathf::Deg2Rad;
        // (i * 7) % 5 runs 0, 2, 4, 1, 3, giving 0.45 to 1 times the full speed.
        const float v = speed * (0.45f + 0.55f * static_cast<float>((i * 7) % 5) / 4.0f);
        const float x = centre.x + std::cos(angle) * v * age_;
        const float y = centre.y + std::sin(angle) * v * age_ + 0.5f * gravity * age_ * age_;
        // Particles shrink to 40% over their life, and i % 3 gives starting sizes of 0.7, 0.85 and
        // 1 times `size`.
        const float s =
            size * (1.0f - 0.6f * life) * (0.7f + 0.3f * static_cast<float>(i % 3) / 2.0f);
        mesh.AddQuad({x - s * 0.5f, y - s * 0.5f, s, s}, tint.WithAlpha(tint.a * (1.0f - life)),
                     uvMin, uvMax);
    }
}

}  // namespace hoopfall
