/*
 * Registers the moving parts of the stage in a ComponentRegistry, tying type and field names
 * written as text to C++ members. Tweener handles the types built on BaseTweener: it adds the
 * shared timing fields first and returns the builder, so the caller can chain the type's own
 * fields. The remaining types go straight through Register. No component is created here. The
 * entries are used later, for instance by SceneSettings, which finds a type by name and then sets
 * one of its fields.
 */
#include "content/ComponentRegistry.h"
#include "content/EnumNames.h"
#include "pieces/Block.h"
#include "pieces/BlockZoomerX.h"
#include "pieces/BorderAligner.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/Mover.h"
#include "pieces/Pendulum.h"
#include "pieces/RotationLimitor.h"
#include "pieces/ScaleByScreen.h"
#include "pieces/Spinner.h"
#include "pieces/TargetFollower.h"
#include "pieces/Zoomer.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"

namespace hoopfall {

namespace {

/// The timing settings every tweened mover shares.
template <class T>
ComponentRegistry::EntryBuilder<T> Tweener(ComponentRegistry& r, std::string type) {
    // T must derive from BaseTweener: the entry is made for T, while the member pointers added
    // below belong to the base class.
    auto b = r.Register<T>(std::move(type));
    // The result of this chain is dropped, so these fields must reach the entry through b itself.
    b.Field("duration", &BaseTweener::duration)
        .Field("loopCount", &BaseTweener::loopCount)
        .Field("loopType", &BaseTweener::loopType)
        .Field("startDelay", &BaseTweener::startDelay)
        .Field("loopDelay", &BaseTweener::loopDelay)
        .Field("easeType", &BaseTweener::easeType)
        .Field("ignoreTimeScale", &BaseTweener::ignoreTimeScale);
    // Handing the builder back keeps the entry open, so a caller can add fields that exist only in
    // T.
    return b;
}

}  // namespace

// The strings are lookup keys. The setting name "Mover.duration" is split at its first dot into
// "Mover" and "duration", so a type name must not contain a dot. Renaming a member needs an edit
// here, but changing its string also breaks content and settings that use the old key.
void RegisterPieceComponents(ComponentRegistry& r) {
    // Mover ends up with eight fields: the seven from Tweener and moveDelta.
    Tweener<Mover>(r, "Mover").Field("moveDelta", &Mover::moveDelta);
    Tweener<Spinner>(r, "Spinner")
        .Field("isClockWise", &Spinner::isClockWise)
        .Field("spinAngle", &Spinner::spinAngle)
        .Field("rotateMode", &Spinner::rotateMode)
        .Field("overrideStart", &Spinner::overrideStart)
        .Field("overrideStartAngle", &Spinner::overrideStartAngle)
        .Field("overrideStartDuration", &Spinner::overrideStartDuration);
    Tweener<Zoomer>(r, "Zoomer")
        .Field("scaleFrom", &Zoomer::scaleFrom)
        .Field("scaleTo", &Zoomer::scaleTo)
        .Field("reachTargetX", &Zoomer::reachTargetX)
        .Field("reachPosX", &Zoomer::reachPosX)
        .Field("thisBlock", &Zoomer::thisBlock);
    Tweener<BlockZoomerX>(r, "BlockZoomerX")
        .Field("zoomToX", &BlockZoomerX::zoomToX)
        .Field("blockAvatar", &BlockZoomerX::blockAvatar)
        .Field("blockAvatarCol2D", &BlockZoomerX::blockAvatarCol2D)
        .Field("posRatio", &BlockZoomerX::posRatio)
        .Field("additionalColliderSize", &BlockZoomerX::additionalColliderSize)
        .Field("initialPos", &BlockZoomerX::initialPos)
        .Field("zoomDirection", &BlockZoomerX::zoomDirection);

    // The two laser types use Register directly, so startDelay and duration are bound to their own
    // class here. Tweener keys such as loopCount or easeType are not added to them.
    r.Register<LaserRaycast>("LaserRaycast")
        .Field("startDelay", &LaserRaycast::startDelay)
        .Field("trailWarnDuration", &LaserRaycast::trailWarnDuration)
        .Field("duration", &LaserRaycast::duration)
        .Field("cooldown", &LaserRaycast::cooldown)
        .Field("laserTrail", &LaserRaycast::laserTrail)
        .Field("laserEnergy", &LaserRaycast::laserEnergy)
        .Field("laserStart", &LaserRaycast::laserStart)
        .Field("laserHit", &LaserRaycast::laserHit);
    r.Register<LaserCollider>("LaserCollider")
        .Field("startDelay", &LaserCollider::startDelay)
        .Field("duration", &LaserCollider::duration)
        .Field("trailEffectDuration", &LaserCollider::trailEffectDuration)
        .Field("cooldown", &LaserCollider::cooldown)
        .Field("laser", &LaserCollider::laser)
        .Field("col2D", &LaserCollider::col2D);

    r.Register<Pendulum>("Pendulum")
        .Field("RopeLength", &Pendulum::RopeLength)
        .Field("Gravity", &Pendulum::Gravity)
        .Field("initAngle", &Pendulum::initAngle)
        .Field("initAngularVelocity", &Pendulum::initAngularVelocity)
        .Field("isLocal", &Pendulum::isLocal)
        .Field("sfxSwoosh", &Pendulum::sfxSwoosh);
    // Keys follow the spelling of the members, capitals included: it is Rigid2D here but rigid2D
    // in RotationLimitor.
    r.Register<MovementMirrorer>("MovementMirrorer")
        .Field("Follower", &MovementMirrorer::Follower)
        .Field("Rigid2D", &MovementMirrorer::Rigid2D)
        .Field("mirrorDirection", &MovementMirrorer::mirrorDirection)
        .Field("hasLimit", &MovementMirrorer::hasLimit)
        .Field("minLimit", &MovementMirrorer::minLimit)
        .Field("maxLimit", &MovementMirrorer::maxLimit);
    r.Register<RotationLimitor>("RotationLimitor")
        .Field("rotationLimit", &RotationLimitor::rotationLimit)
        .Field("rigid2D", &RotationLimitor::rigid2D);
    r.Register<TargetFollower>("TargetFollower")
        .Field("target", &TargetFollower::target)
        .Field("followDirection", &TargetFollower::followDirection);
    r.Register<BorderAligner>("BorderAligner").Field("side", &BorderAligner::side);
    r.Register<ScaleByScreen>("ScaleByScreen")
        .Field("scalePercentage", &ScaleByScreen::scalePercentage)
        .Field("screenWidthToScale", &ScaleByScreen::screenWidthToScale);
}

}  // namespace hoopfall
