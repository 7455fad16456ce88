/*
 * Plays one probe's part in a shared world: the physics callbacks turn its contacts into hoop
 * flags, passes and death, and write only to the probe and its own body. CopyFrom and Park let the
 * same ball serve one tap history after another. The contact callbacks return at once while
 * `alive` is false, so a dead or parked probe gains no passes.
 */
#include "levels/ProbeBall.h"

#include <bit>

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "stage/Constants.h"

namespace hoopfall::levels {

using namespace platform;
using Tag = Constants::Tag;

// Clears the velocity first, so the hop is the same however fast the ball was falling. Scaling by
// mass cancels the division by mass in an impulse. The side flips before it is used, so a
// `hopSide` of 1 sends this hop towards negative x. Spin is not cleared: the torque adds to it.
void ProbeBall::Hop() {
    body->SetGravityScale(gravityScale);
    body->SetVelocity({0.0f, 0.0f});
    hopSide = -hopSide;
    const float s = Physics2D::gravity().y > 0.0f ? -1.0f : 1.0f;
    body->AddForce(Vector2{hopForceX * static_cast<float>(hopSide), hopForceY * s} * body->mass(),
                   ForceMode2D::Impulse);
    body->AddTorque(0.03f, ForceMode2D::Impulse);
}

void ProbeBall::Unpark() {
    body->SetSimulated(true);
}

void ProbeBall::CopyFrom(const ProbeBall& other, Vector2 shift) {
    const Vector3 at = other.transform().position();
    transform().SetPosition({at.x + shift.x, at.y + shift.y, at.z});
    transform().SetLocalEulerAngles(other.transform().localEulerAngles());
    body->SetGravityScale(other.body->gravityScale());
    body->SetVelocity(other.body->velocity());
    body->SetAngularVelocity(other.body->angularVelocity());
    alive = other.alive;
    hitTop = other.hitTop;
    hitBot = other.hitBot;
    passed = other.passed;
    hopSide = other.hopSide;
    oldVel = other.oldVel;
    lastTap = other.lastTap;
    lastTapFrame = other.lastTapFrame;
    through = other.through;
    // FixedUpdate makes this 1 in the first step, when hoop entries are ignored as inherited, and
    // 2 in the next, when they count again.
    stepsSinceCopy = 0;
}

void ProbeBall::Park(Vector2 at) {
    alive = false;
    // Out of the world while parked: no contacts, no collision work.
    body->SetSimulated(false);
    transform().SetPosition({at.x, at.y, 0.0f});
    body->SetGravityScale(0.0f);
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
    hitTop = hitBot = 0;
    passed = 0;
    through = false;
}

int ProbeBall::passedCount() const {
    return std::popcount(passed);
}

int ProbeBall::HoopOf(const GameObject& trigger) const {
    const auto it = hoops->ofTrigger.find(&trigger);
    return it == hoops->ofTrigger.end() ? -1 : it->second;
}

void ProbeBall::FixedUpdate() {
    if (alive) oldVel = body->velocity();
    ++stepsSinceCopy;
}

void ProbeBall::OnTriggerEnter2D(Collider2D& other) {
    if (!alive) return;
    const GameObject& object = other.gameObject();
    const std::string& tag = object.tag();
    const bool inherited = stepsSinceCopy <= 1;
    if (tag == Tag::BasketTop) {
        // Top counts only while the bottom is untouched, so a ball rising into the hoop from below
        // earns no pass.
        if (!inherited && !HasPassed(HoopOf(object)) && hitBot == 0) hitTop = 1;
    } else if (tag == Tag::BasketBot) {
        if (!inherited && !HasPassed(HoopOf(object))) hitBot = 1;
    } else if (tag == Tag::Trap || tag == Tag::InteractiveBlock) {
        // Interactive bodies are met only by the sensor: the search keeps clear of them.
        alive = false;
    } else if (tag == Tag::Lock) {
        const auto it = hoops->ofLock.find(&object);
        if (it == hoops->ofLock.end() || !HasPassed(it->second)) alive = false;
    }
}

void ProbeBall::OnTriggerExit2D(Collider2D& other) {
    if (!alive) return;
    const GameObject& object = other.gameObject();
    const std::string& tag = object.tag();
    const int hoop = HoopOf(object);
    if (tag == Tag::BasketTop && !HasPassed(hoop)) {
        // Entering the top, entering the bottom and then leaving the top gives 1 + 1 and sets the
        // hoop's bit, 4 for hoop 2. Leaving the top before the bottom is touched clears the flag,
        // and the ball must enter again.
        if (hitTop + hitBot == 2) {
            hitTop = hitBot = 0;
            if (hoop >= 0) passed |= 1u << hoop;
        } else {
            hitTop = 0;
        }
    } else if (tag == Tag::BasketBot && !HasPassed(hoop)) {
        hitBot = 0;
    }
}

void ProbeBall::OnCollisionEnter2D(const Collision2D& collision) {
    if (!alive || !collision.collider) return;
    const std::string& tag = collision.collider->gameObject().tag();
    if (tag == Tag::Trap || tag == Tag::Lock) {
        alive = false;
    } else if (tag == Tag::Border && collision.contactCount > 0) {
        // Reflects the velocity stored by FixedUpdate, since the solver may have changed the
        // body's own by now: (3, -1) against a wall with normal (-1, 0) becomes (-2.4, -0.8).
        body->SetVelocity(Vector2::Reflect(oldVel, collision.contacts[0].normal) * 0.8f);
    }
}

}  // namespace hoopfall::levels
