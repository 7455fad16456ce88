/*
 * Drives a beam whose length comes from a ray cast. CoSetUp fixes the direction and schedules
 * Activate; ShowTrail fades in a short warning trail, and the end of that fade calls StartFiring,
 * which sets isShooting. From then on FixedUpdate casts the ray, kills an active ball and fits the
 * trail to what was hit, while Update drops or resumes the sound as the beam leaves or enters the
 * view. CoCooldown ends the firing through Stop; without a cooldown the beam stays on until it is
 * disabled.
 */
#include "pieces/LaserRaycast.h"

#include <cmath>

#include "audio/SoundController.h"
#include "camera/RigCameraController.h"
#include "pieces/TrapGroup.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/GraphicTweens.h"
#include "platform/Mathf.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "player/PlayerController.h"
#include "stage/Constants.h"
#include "stage/EffectController.h"
#include "stage/GlobalManager.h"

namespace hoopfall {

using namespace platform;

namespace {

constexpr Vector2 kTrailRestSize{0.1f, 0.3f};
/// The drawn beam ends this far (in trail units) before what stopped it.
constexpr float kBeamGap = 0.04f;

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

bool StopsBeam(const GameObject& o) {
    // The ball's tag is not in this list, so the ball does not shorten the beam.
    return o.CompareTag(Constants::Tag::Trap) || o.CompareTag(Constants::Tag::InteractiveBlock) ||
           o.CompareTag(Constants::Tag::Border) || o.CompareTag(Constants::Tag::NormalBlock);
}

}  // namespace

float LaserRaycast::StageWidth() const {
    return GlobalManager::Instance() ? GlobalManager::Instance()->StageWidth : 6.3f;
}

bool LaserRaycast::IsInView() const {
    const RigCameraController* camera = RigCameraController::Instance();
    // Without a camera the laser counts as in view, so its sounds still play.
    return !camera || !camera->IsObjectOutOfView(transform());
}

void LaserRaycast::OnEnable() {
    StartRoutine("CoSetUp", CoSetUp());
}

Routine LaserRaycast::CoSetUp() {
    co_await WaitForSeconds{Time::fixedDeltaTime()};
    // Rotation and scale are read here once per enabling; turning the object later does not turn
    // the ray. At 30 degrees the direction is about (0.87, 0.5), or (−0.87, 0.5) when mirrored.
    const float z = transform().localEulerAngles().z * Mathf::Deg2Rad;
    // A segment mirrored by a negative scale x mirrors its beams.
    const float sideX = transform().lossyScale().x > 0.0f ? std::cos(z) : -std::cos(z);
    direction = {sideX, std::sin(z)};
    if (cooldown > 0.0f)
        InvokeRepeating(
            "Activate", [this] { Activate(); }, startDelay,
            cooldown + duration + trailWarnDuration);
    else
        Invoke(
            "Activate", [this] { Activate(); }, startDelay);
}

void LaserRaycast::Activate() {
    ShowTrail();
    if (cooldown > 0.0f && gameObject().activeInHierarchy())
        StartRoutine("CoCooldown", CoCooldown());
    else
        CancelInvoke("Activate");
}

void LaserRaycast::ShowTrail() {
    if (laserTrail) {
        laserTrail->SetSize(kTrailRestSize);
        laserTrail->SetColor(Color::White().WithAlpha(0.0f));
        laserTrail->gameObject().SetActive(true);
    }
    SetActive(laserEnergy, true);
    // The end of this fade is what starts the firing, so a laser without a trail picture never
    // fires.
    if (laserTrail)
        GraphicTweens::Fade(*laserTrail, 1.0f, trailWarnDuration).OnComplete([this] {
            StartFiring();
        });
    if (IsInView())
        if (SoundController* sound = SoundController::Instance();
            sound && EffectController::Instance())
            sound->PlaySingle(EffectController::Instance()->SfxLaserStart, 1.0f, false, 0.1f);
}

void LaserRaycast::StartFiring() {
    laserLength = StageWidth();
    SetActive(laserStart, true);
    SetActive(laserEnergy, false);
    isShooting = true;
    if (IsInView()) PlayFiringSound();
}

void LaserRaycast::PlayFiringSound() {
    SoundController* sound = SoundController::Instance();
    const EffectController* effects = EffectController::Instance();
    if (!sound || !effects) return;
    const bool forGood = cooldown <= 0.0f;
    const auto& clip = forGood ? effects->SfxLaserLoopRed : effects->SfxLaserLoop;
    loopAudioSource = sound->PlaySingle(clip, 1.0f, forGood, 1.0f);
    // Kept so that StopLoopSound can tell whether the source still holds this clip.
    firingClip_ = clip.get();
}

Routine LaserRaycast::CoCooldown() {
    // Activate starts this routine together with the warning, so the warning time is added to
    // leave the full duration for firing.
    co_await WaitForSeconds{duration + trailWarnDuration};
    Stop();
}

void LaserRaycast::Stop() {
    if (laserTrail) laserTrail->gameObject().SetActive(false);
    SetActive(laserHit, false);
    SetActive(laserStart, false);
    isShooting = false;
    hitTarget = nullptr;
    StopLoopSound();
}

void LaserRaycast::StopLoopSound() {
    if (!loopAudioSource) return;
    // A source that has been given another clip since then is left playing; the reference to it is
    // dropped either way.
    if (loopAudioSource->clip().get() == firingClip_) loopAudioSource->Stop();
    loopAudioSource = nullptr;
    firingClip_ = nullptr;
}

void LaserRaycast::FixedUpdate() {
    PlayerController* ball = PlayerController::Instance();
    if (!isShooting || !ball || !laserTrail) return;
    const Vector2 origin = laserTrail->transform().position().XY();
    const float trailScaleX = laserTrail->transform().localScale().x;
    Physics2D::Raycast(origin, direction, laserLength, Physics2D::kDefaultRaycastLayers, hit);
    if (hit) {
        const GameObject& other = hit.collider->gameObject();
        Transform* target = &hit.collider->transform();
        // The length is worked out only when the beam meets a different collider and is kept while
        // it rests on the same one.
        const bool newTarget = target != hitTarget;
        if (other.CompareTag(Constants::Tag::Player) && ball->State == PlayerState::Active)
            ball->Die(gameObject().GetComponentInParent<TrapGroup>());
        if (StopsBeam(other)) {
            if (laserHit && !laserHit->activeSelf()) laserHit->SetActive(true);
            // A block 3 units away with a trail scale of 0.5 ends up as 3 / 0.5 − 0.04 = 5.96 in
            // trail units.
            if (newTarget) laserLength = Vector2::Distance(origin, hit.point);
        } else if (newTarget) {
            laserLength = StageWidth();
        }
        // Measured in world units, drawn in the trail's own units.
        if (newTarget) laserLength = laserLength / trailScaleX - kBeamGap;
        hitTarget = target;
    } else if (hitTarget) {
        // Runs once after a target is lost. Clearing hitTarget makes the next hit count as new,
        // even on the same collider, so its length is measured again.
        laserLength = StageWidth() / trailScaleX - kBeamGap;
        hitTarget = nullptr;
    }
    if (laserHit && laserHit->activeSelf())
        laserHit->transform().SetLocalPosition({laserLength + kBeamGap, 0.0f, 0.0f});
    laserTrail->SetSize({laserLength, laserTrail->size().y});
}

void LaserRaycast::Update() {
    const bool inView = IsInView();
    // Only the sound depends on the view: an unseen beam goes on firing silently and is heard
    // again when it returns.
    if (!inView && loopAudioSource)
        StopLoopSound();
    else if (inView && isShooting && !loopAudioSource)
        PlayFiringSound();
}

void LaserRaycast::OnDisable() {
    // Routines and scheduled calls go first so that none of them can begin another cycle; OnEnable
    // sets up a new schedule.
    StopAllRoutines();
    CancelInvoke();
    Stop();
    isShooting = false;
    // Stop leaves the charge effect to the start of firing; an idle laser shows none.
    SetActive(laserEnergy, false);
    if (laserTrail) {
        laserTrail->SetSize(kTrailRestSize);
        laserTrail->SetColor(Color::White().WithAlpha(0.0f));
        // A pending end of warning must never fire on a disabled laser.
        if (TweenManager* tweens = TweenManager::Instance()) tweens->KillTweensOf(laserTrail);
    }
}

}  // namespace hoopfall
