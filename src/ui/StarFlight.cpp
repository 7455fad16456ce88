/*
 * Moves a fixed pool of star pictures along curved paths to a counter. Launch turns a stage point
 * into this object's local space and starts the next slot; Update advances the running slots on
 * unscaled time, places their pictures through PathAt and ScaleAt, and hides each on arrival.
 * flights_ and stars share their indices, and a negative time marks an idle slot.
 */
#include "ui/StarFlight.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using platform::Vector2;

// The ease-out runs ahead of t: halfway, e is already 0.75, while the bow peaks at 140 left and 42
// up. The sine is zero at both ends, so the path still starts at `from` and lands on `to`.
Vector2 StarFlight::PathAt(Vector2 from, Vector2 to, float t) {
    const float e = 1.0f - (1.0f - t) * (1.0f - t);
    // A sideways arc: the star swings out before it homes in.
    const Vector2 straight = from + (to - from) * e;
    const float bow = std::sin(t * 3.14159265f) * 140.0f;
    return {straight.x - bow, straight.y + bow * 0.3f};
}

float StarFlight::ScaleAt(float t) {
    return t < 0.25f ? 0.6f + 1.6f * t * 2.0f : 1.4f - 0.9f * (t - 0.25f) / 0.75f;
}

int StarFlight::flying() const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                          [](const Flight& f) { return f.time >= 0.0f; }));
}

void StarFlight::Launch(platform::Vector3 world) {
    if (stars.empty()) return;
    // The first launch sizes the slots; a later change in the number of stars puts them all back
    // to idle.
    if (flights_.size() != stars.size()) flights_.assign(stars.size(), Flight{});
    const GlobalManager* global = GlobalManager::Instance();
    const auto* rect = GetComponent<platform::RectTransform>();
    platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!global || !global->StageCamera || !canvas) return;
    Vector2 local;
    if (!canvas->ScreenToLocal(transform(), global->StageCamera->WorldToScreenPoint(world), local))
        return;
    // A slot is taken only after the conversion has succeeded, so a failed launch uses none up.
    // With every star in the air, the one launched longest ago starts over.
    const size_t i = next_;
    next_ = (next_ + 1) % stars.size();
    flights_[i] = {local, 0.0f};
    stars[i]->gameObject().SetActive(true);
    stars[i]->transform().SetLocalPosition({local.x, local.y, 0.0f});
}

void StarFlight::Update() {
    // With no star on its way the counter's place is not worked out.
    if (std::none_of(flights_.begin(), flights_.end(),
                     [](const Flight& f) { return f.time >= 0.0f; }))
        return;
    const float dt = platform::Time::unscaledDeltaTime();
    // The counter in this object's space: its world point brought back through this rect.
    const Vector2 to = target
                           ? transform().InverseTransformPoint(target->transform().position().XY())
                           : Vector2{0.0f, 0.0f};
    for (size_t i = 0; i < flights_.size() && i < stars.size(); ++i) {
        Flight& f = flights_[i];
        if (f.time < 0.0f) continue;
        f.time += dt;
        const float t = std::min(f.time / duration, 1.0f);
        const Vector2 at = PathAt(f.from, to, t);
        platform::Transform& star = stars[i]->transform();
        star.SetLocalPosition({at.x, at.y, 0.0f});
        const float s = ScaleAt(t);
        star.SetLocalScale({s, s, 1.0f});
        star.SetLocalEulerAngles({0.0f, 0.0f, t * 240.0f});
        if (t >= 1.0f) {
            f.time = -1.0f;
            stars[i]->gameObject().SetActive(false);
        }
    }
}

}  // namespace hoopfall
