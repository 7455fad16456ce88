#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"
#include "player/PlayerState.h"

namespace hoopfall::platform {
class AudioClip;
class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace hoopfall::platform

namespace hoopfall {

class SpinAnimation;
class StageManager;
class TrapGroup;

/// The ball: falls under gravity, hops up and to alternating sides on every tap, changes size
/// between home and play, trails smoke and fire on swish streaks, dies and is reset.
/// Its contact rules (passes, pick-ups, deaths) run in the physics handlers.
class PlayerController : public platform::Component {
  public:
    using Clip = std::shared_ptr<platform::AudioClip>;

    static PlayerController* Instance() { return instance_; }

    /// The stage driver; set by the stage when it starts.
    hoopfall::StageManager* StageManager = nullptr;
    PlayerState State = PlayerState::Wait;
    /// The state saved by Pause and given back by Resume.
    PlayerState currentState = PlayerState::Wait;
    /// Side of the last hop: +1 right, −1 left.
    int hopSide = 1;
    float hopForceX = 0.2f;
    float hopForceY = 1.0f;
    float gravityScale = 0.6f;
    float minScale = 0.075f;
    float maxScale = 0.3f;

    platform::SpriteRenderer* avatar = nullptr;
    platform::Rigidbody2D* rigid2D = nullptr;
    platform::CircleCollider2D* col2D = nullptr;
    SpinAnimation* spinner = nullptr;
    platform::ParticleSystem* eSmoke = nullptr;
    platform::ParticleSystem* eFire = nullptr;

    /// Contact bookkeeping.
    platform::Vector3 oldVel;
    int hitTop = 0;
    int hitBot = 0;
    bool isSwish = true;
    int hopCount = 0;
    int swishCount = 0;
    bool canBeRevived = false;
    int RevivedTimes = 0;

    Clip sfxHop, sfxDie, sfxScore, sfxHitBasketEdge, sfxHitPlatform, sfxHitChain, sfxStar, sfxItem,
        sfxItemGravity;
    /// One sound per position in a swish streak.
    std::vector<Clip> sfxScoreSwishes;

    void Activate();
    void Hop();
    void Pause();
    void Resume();
    void StopMoving();
    void SetState(int state) { UpdateState(static_cast<PlayerState>(state)); }
    void UpdateState(PlayerState state) { State = currentState = state; }
    /// Hides the ball and decides between a pending revive and the end of the run.
    void Die(TrapGroup* t);
    /// The death look: hidden, frozen, a burst and a vibration.
    void Destroy();
    /// Back to the origin for a new run; `callback` runs when the camera follows again.
    void SelfReset(std::function<void()> callback);
    platform::Routine CoSelfReset(std::function<void()> callback);
    void SetActive();
    void UpdateAvatar();
    void Zoom(bool zoomIn, float outScale);
    /// 1 fire trail, 0 smoke trail, −1 neither.
    void ShowEffect(int e);

    /// The squash a contact at `speed` (world units per second) gives the ball's picture: none
    /// for a soft touch, up to a quarter for a hard hit.
    static float SquashOf(float speed);
    /// The ball's two main colours, read from its picture (the burst of its death shows them).
    platform::Color bodyColor() const { return bodyColor_; }
    platform::Color accentColor() const { return accentColor_; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

  private:
    void Pass(platform::Collider2D& topTrigger);
    void PickUp(platform::Collider2D& item, const char* effect, bool white);
    void TutorialCheck(platform::Collider2D& collider);
    void Play(const Clip& clip);
    static void Vibrate();

    void Squash(float speed);
    void ReadColors();
    void Burst(platform::Color color);

    static inline PlayerController* instance_ = nullptr;
    float squash_ = 0.0f;
    platform::Color bodyColor_ = platform::Color::FromBytes(242, 140, 40);
    platform::Color accentColor_ = platform::Color::FromBytes(120, 70, 20);
};

}  // namespace hoopfall
