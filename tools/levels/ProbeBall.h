#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class Rigidbody2D;
}

namespace hoopfall::levels {

/// A stand-in ball for the search: the same body and hop as the game's ball and the same
/// contact rules (passes, deadly tags, the wall bounce), but it keeps every outcome to itself.
/// Hoops it passes stay armed for the others and a lock counts as open only for a probe that
/// passed the lock's hoop, so many probes can share one world without changing it.
class ProbeBall : public platform::Component {
  public:
    /// Which hoop each hoop trigger and lock belongs to, shared by the probes of one world.
    struct Hoops {
        std::unordered_map<const platform::GameObject*, int> ofTrigger;
        std::unordered_map<const platform::GameObject*, int> ofLock;
    };

    const Hoops* hoops = nullptr;
    platform::Rigidbody2D* body = nullptr;
    /// Gravity scale a hop gives, as the game's ball.
    float gravityScale = 0.6f;
    float hopForceX = 0.2f;
    float hopForceY = 1.0f;

    bool alive = false;
    int hitTop = 0;
    int hitBot = 0;
    /// Bit i: hoop i passed.
    std::uint32_t passed = 0;
    int hopSide = 1;
    platform::Vector2 oldVel;
    /// Last entry of this probe's tap history (an index the search keeps), −1 for none.
    int lastTap = -1;
    int lastTapFrame = -1000000;
    /// The copy of the segment this probe plays in.
    int copy = 0;
    /// Physics steps since this probe took over another's place. In its first step the world
    /// reports the hoop triggers it is already inside as new: those are not news to it.
    int stepsSinceCopy = 1000;
    /// Probes that started a little to either side and get the same taps: a candidate holds
    /// only while all of them do.
    std::vector<ProbeBall*> shadows;
    /// Passed every hoop and left the segment below: what happens to it after no longer counts.
    bool through = false;

    /// The game's hop: velocity set outright, alternating sides, a small spin.
    void Hop();
    /// Takes over `other`'s motion and bookkeeping, as if it were that probe, moved by `shift`.
    void CopyFrom(const ProbeBall& other, platform::Vector2 shift);
    /// Out of the way and out of play until it is used again.
    void Park(platform::Vector2 at);
    /// Back in the world, to be placed.
    void Unpark();
    int passedCount() const;
    bool HasPassed(int hoop) const { return hoop >= 0 && (passed >> hoop) & 1u; }

    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

  private:
    int HoopOf(const platform::GameObject& trigger) const;
};

}  // namespace hoopfall::levels
