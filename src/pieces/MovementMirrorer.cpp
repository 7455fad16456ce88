/*
 * A hit from a collider tagged as the player makes this body the leader and, if its partner has
 * the same component, demotes and halts it. While leading, each physics step measures the local
 * movement since the last one and adds it, scaled by mirrorDirection, to the follower. The limits
 * are applied afterwards, in LateUpdate, and to this object's own position only.
 */
#include "pieces/MovementMirrorer.h"

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "stage/Constants.h"

namespace hoopfall {

using namespace platform;

void MovementMirrorer::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.collider || !collision.collider->gameObject().CompareTag(Constants::Tag::Player))
        return;
    // Measuring starts afresh from here; otherwise movement made before taking the lead would
    // reach the partner as one jump.
    lastPos = transform().localPosition();
    IsMaster = true;
    if (!Follower) return;
    if (MovementMirrorer* other = Follower->gameObject().GetComponent<MovementMirrorer>()) {
        other->IsMaster = false;
        if (other->Rigid2D) other->Rigid2D->SetVelocity({0.0f, 0.0f});
    }
}

void MovementMirrorer::FixedUpdate() {
    if (!IsMaster) return;
    const Vector3 now = transform().localPosition();
    moveDelta = now - lastPos;
    // With mirrorDirection −1, a leader step of (0.2, 0) shifts the follower by (−0.2, 0).
    if (Follower)
        Follower->SetLocalPosition(Follower->localPosition() +
                                   moveDelta * static_cast<float>(mirrorDirection));
    lastPos = now;
}

void MovementMirrorer::LateUpdate() {
    if (!hasLimit) return;
    Transform& t = transform();
    // Each correction reads the position as the previous one left it and writes z as 0.
    if (t.localPosition().x > maxLimit.x)
        t.SetLocalPosition({maxLimit.x, t.localPosition().y, 0.0f});
    if (t.localPosition().x < minLimit.x)
        t.SetLocalPosition({minLimit.x, t.localPosition().y, 0.0f});
    if (t.localPosition().y > maxLimit.y)
        t.SetLocalPosition({t.localPosition().x, maxLimit.y, 0.0f});
    if (t.localPosition().y < minLimit.y)
        t.SetLocalPosition({t.localPosition().x, minLimit.y, 0.0f});
}

}  // namespace hoopfall
