/*
 * Names the kind of piece that killed the ball from the state of the stage after the contact.
 * KillerOf first looks for a beam whose hit is the ball, then for the closest trap or lock
 * collider, and hands that object to KindOf. KindOf climbs the parents to find the moving part
 * that carries it.
 */
#include "bot/KillWitness.h"

#include <limits>
#include <vector>

#include "levels/WorldShape.h"
#include "pieces/BlockZoomerX.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/Mover.h"
#include "pieces/Pendulum.h"
#include "pieces/Spinner.h"
#include "pieces/TargetFollower.h"
#include "pieces/TrapGroup.h"
#include "pieces/Zoomer.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "stage/Constants.h"

namespace hoopfall::bot {

using platform::GameObject;
using Tag = Constants::Tag;

namespace {

/// Contact slack: the ball's collider is off by the time the bot looks, a frame later.
constexpr float kTouch = 0.15f;

}  // namespace

std::string KillWitness::KindOf(const GameObject& object) {
    // The closest ancestor with a known part wins, and on one object the order of the checks
    // decides.
    for (const GameObject* o = &object; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        // Stops before looking at the group's own components, so nothing on the group or above it
        // can name the killer.
        if (o->GetComponent<TrapGroup>()) break;
        if (o->GetComponent<LaserCollider>() || o->GetComponent<LaserRaycast>()) return "laser";
        if (o->GetComponent<Pendulum>()) return "pendulum";
        if (o->GetComponent<Spinner>()) return "spinner";
        if (o->GetComponent<Zoomer>() || o->GetComponent<BlockZoomerX>()) return "zoomer";
        if (o->GetComponent<Mover>()) return "mover";
        if (o->GetComponent<MovementMirrorer>()) return "mirror body";
        if (o->GetComponent<TargetFollower>()) return "follower";
    }
    // Reads the tag of the object asked about, not of a parent.
    if (object.CompareTag(Tag::Lock)) return "lock";
    return "trap block";
}

std::string KillWitness::KillerOf(const GameObject& stage, const GameObject& ball,
                                  platform::Vector2 at, float radius) {
    std::vector<LaserRaycast*> lasers;
    stage.GetComponentsInChildren(lasers, false);
    for (const LaserRaycast* l : lasers)
        if (l->isShooting && l->hit.collider && &l->hit.collider->gameObject() == &ball)
            return "laser";
    std::vector<platform::Collider2D*> colliders;
    stage.GetComponentsInChildren(colliders, false);
    const GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const platform::Collider2D* c : colliders) {
        const GameObject& o = c->gameObject();
        if (!c->isActiveAndEnabled() || (!o.CompareTag(Tag::Trap) && !o.CompareTag(Tag::Lock)))
            continue;
        levels::WorldShape shape;
        if (!levels::WorldShape::Of(*c, shape)) continue;
        // The gap between the ball's edge and the shape: a centre 0.6 away with radius 0.5 leaves
        // 0.1, which is within kTouch.
        const float d = shape.Distance(at) - radius;
        if (d < best) {
            best = d;
            nearest = &o;
        }
    }
    // Without a candidate nearest stays null and the answer is "other".
    return nearest && best < kTouch ? KindOf(*nearest) : "other";
}

}  // namespace hoopfall::bot
