#pragma once

#include "platform/Component.h"
#include "platform/RaycastHit2D.h"
#include "platform/Routine.h"
#include "platform/Vector2.h"

namespace hoopfall::platform {
class AudioClip;
class AudioSource;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace hoopfall::platform

namespace hoopfall {

/// A laser emitter that warns, then fires a beam along its facing. While it fires it casts a ray
/// every physics step: the beam stops at the first block, trap, interactive body or wall, and
/// kills the ball when the ray reaches it. It repeats on its own schedule, or with a cooldown of
/// 0 or less fires for good after one warning.
class LaserRaycast : public platform::Component {
  public:
    /// Seconds from enabling to the first warning.
    float startDelay = 1.0f;
    /// Seconds of the warning (the trail fading in).
    float trailWarnDuration = 1.5f;
    /// Seconds of firing.
    float duration = 1.0f;
    /// Seconds of rest between firings; 0 or less fires for good after the first warning.
    float cooldown = 3.0f;
    /// The beam picture, drawn with a settable size; its world position is the ray's origin.
    platform::SpriteRenderer* laserTrail = nullptr;
    /// Charging effect shown during the warning.
    platform::GameObject* laserEnergy = nullptr;
    /// Muzzle effect shown while firing.
    platform::GameObject* laserStart = nullptr;
    /// Impact effect at the end of the beam, in the trail's local units along its x axis.
    platform::GameObject* laserHit = nullptr;

    /// The beam is live.
    bool isShooting = false;
    /// Unit world direction of the beam.
    platform::Vector2 direction;
    /// Beam length: world units while it crosses the stage unhindered at the start of firing,
    /// afterwards in the trail's local units shortened by 0.04.
    float laserLength = 0.0f;
    /// The last ray cast.
    platform::RaycastHit2D hit;
    /// The transform the beam stopped at in the last step.
    platform::Transform* hitTarget = nullptr;
    /// The playing firing sound, if any.
    platform::AudioSource* loopAudioSource = nullptr;

    /// Starts a warning and, with a cooldown, the routine that ends the firing after it.
    void Activate();
    /// Starts the warning: the trail fades in, then the laser fires.
    void ShowTrail();
    /// Ends the firing: trail, impact and muzzle hidden, sound stopped.
    void Stop();
    /// Stops the firing sound, if one plays.
    void StopLoopSound();
    /// Works out the beam's direction after one physics step, then schedules Activate.
    platform::Routine CoSetUp();
    /// Waits out the warning and the firing, then Stop.
    platform::Routine CoCooldown();

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

  private:
    void StartFiring();
    void PlayFiringSound();
    bool IsInView() const;
    float StageWidth() const;

    /// The clip behind loopAudioSource, so a channel taken over by another sound is left alone.
    const platform::AudioClip* firingClip_ = nullptr;
};

}  // namespace hoopfall
