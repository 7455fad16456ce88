#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
struct Sprite;
class SpriteRenderer;
}

namespace hoopfall {

/// How a segment says what kills: every deadly piece (traps, spinners, pendulums, sliders,
/// locks) glows red and pulses, all in one rhythm; every safe block takes the block colour of
/// the shaft's theme. Added to every segment when its template is built; changes colours only.
class PieceLook : public platform::Component {
  public:
    /// Pulses per second of the deadly glow.
    static constexpr float kPulseRate = 1.6f;
    /// Opacity of the deadly glow at `time` seconds: the same for every piece on the stage.
    static float GlowAlpha(float time);

    /// Finds the segment's pieces under this object and gives each deadly one its glow. Call
    /// once the segment's tree is built.
    void Collect();
    /// The safe blocks and the deadly pictures found.
    const std::vector<platform::SpriteRenderer*>& safe() const { return safe_; }
    const std::vector<platform::SpriteRenderer*>& deadly() const { return deadly_; }

    void LateUpdate() override;

  private:
    struct Glow {
        platform::SpriteRenderer* piece = nullptr;
        platform::SpriteRenderer* glow = nullptr;
        /// The picture and size of the piece the glow was last fitted to.
        const platform::Sprite* fittedSprite = nullptr;
        platform::Vector2 fittedSize{-1.0f, -1.0f};
    };
    void AddDeadly(platform::SpriteRenderer& piece);

    std::vector<platform::SpriteRenderer*> safe_;
    std::vector<platform::SpriteRenderer*> deadly_;
    std::vector<Glow> glows_;
    /// The theme block colour the safe blocks were last given.
    platform::Color appliedBlock_{};
    bool blockApplied_ = false;
    /// Every segment's glows pulse as one: the wave is worked out once for each moment.
    static inline float pulseTime_ = -1.0f;
    static inline float pulse_ = 0.0f;
};

}  // namespace hoopfall
