#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class RectTransform;
}

namespace hoopfall {

/// Stars that fly from where a star was picked up to the HUD's star counter, on a curve, growing
/// then shrinking into it. A fixed set of star pictures made with the HUD, reused in turn, so a
/// pick-up allocates nothing. Runs on real time.
class StarFlight : public platform::Component {
  public:
    /// The star pictures (children of this object's rect), all hidden at rest.
    std::vector<platform::RectTransform*> stars;
    /// Where the stars land, on this object's rect.
    platform::RectTransform* target = nullptr;
    float duration = 0.6f;

    /// Sends a star from the stage point `world` to the counter.
    void Launch(platform::Vector3 world);
    /// Where a star that started at `from` for `to` is, `t` of the way (0 … 1), and its scale.
    static platform::Vector2 PathAt(platform::Vector2 from, platform::Vector2 to, float t);
    static float ScaleAt(float t);
    /// Stars in the air now.
    int flying() const;

    void Update() override;

  private:
    struct Flight {
        platform::Vector2 from;
        float time = -1.0f;
    };
    std::vector<Flight> flights_;
    size_t next_ = 0;
};

}  // namespace hoopfall
