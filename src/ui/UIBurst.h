#pragma once

#include <memory>

#include "platform/Graphic.h"

namespace hoopfall::platform {
struct Sprite;
}

namespace hoopfall {

/// A burst of small pictures flying out from the middle of its rect and fading, drawn on the
/// canvas. It runs on real time, so it plays on screens shown while the game is paused. The
/// pattern is fixed (no random draws), so it never disturbs the game's random sequence.
class UIBurst : public platform::Graphic {
  public:
    /// The picture of each particle; nullptr draws plain squares.
    std::shared_ptr<platform::Sprite> sprite;
    int count = 24;
    /// Design pixels per second of the fastest particle.
    float speed = 560.0f;
    /// Seconds a particle lives.
    float lifetime = 0.75f;
    /// Particle size in design pixels at birth.
    float size = 36.0f;
    /// Design pixels per second squared pulling the particles down.
    float gravity = -900.0f;

    /// Starts the burst again from its beginning.
    void Play() { age_ = 0.0f; }
    bool isPlaying() const { return age_ >= 0.0f && age_ < lifetime; }

    void Awake() override;
    void Update() override;
    void PopulateMesh(platform::CanvasMesh& mesh, const platform::Rect& rect,
                      float pixelScale) override;

  private:
    float age_ = -1.0f;
};

}  // namespace hoopfall
