/*
 * Ties the life of a Box2D joint to that of its component. Enabling creates the joint, and
 * disabling or destroying removes it. Changes to anchors, bodies or collision destroy and recreate
 * it, since they are fixed when it is built. Creation quietly does nothing until the physics world
 * and the needed bodies exist, so it can be tried repeatedly.
 */
#include "platform/Joint2D.h"

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace hoopfall::platform {

Joint2D::~Joint2D() {
    Destroy();
    if (Physics2D* physics = Physics2D::Instance(); physics && registryIndex_ >= 0)
        physics->UnregisterJoint(*this);
}

void Joint2D::OnEnable() {
    Physics2D* physics = Physics2D::Instance();
    if (!physics) return;
    // A non-negative index marks a joint already registered; disabling leaves the registration
    // alone, and the destructor ends it.
    if (registryIndex_ < 0) physics->RegisterJoint(*this);
    Create();
}

void Joint2D::Start() {
    if (!GetComponent<Rigidbody2D>())
        Log::Warning(gameObject().name() + ": a joint needs a Rigidbody2D on its object");
}

void Joint2D::OnDisable() {
    Destroy();
}

void Joint2D::OnDestroy() {
    Destroy();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Rebuild();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Rebuild();
}

void Joint2D::Rebuild() {
    // Must come first, because Create returns at once while a joint exists.
    Destroy();
    Create();
}

void Joint2D::Create() {
    Physics2D* physics = Physics2D::Instance();
    if (joint_ || !physics || !isActiveAndEnabled()) return;
    // Without a body yet the joint waits for one to be added to its object.
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) return;
    own->EnsureBody();
    // joint_ is tested again so that a joint made during EnsureBody is not built twice.
    if (!own->body_ || joint_) return;
    // Anchors are taken from the transforms, so the bodies must stand where their objects are.
    own->PushPose();
    b2Body* other = &physics->groundBody();
    if (connectedBody_) {
        connectedBody_->EnsureBody();
        if (!connectedBody_->body_) return;
        connectedBody_->PushPose();
        other = connectedBody_->body_;
    }
    // Box2D does not allow a joint from a body to itself.
    if (other == own->body_) return;

    // Both anchors are brought to world space. With the anchor at world (3, 2) and an unrotated,
    // unscaled connected body at (1, 2), the automatic connected anchor becomes (2, 0).
    Vector2 ownWorld = transform().TransformPoint(anchor_);
    if (autoConfigureConnectedAnchor_)
        connectedAnchor_ =
            connectedBody_ ? connectedBody_->transform().InverseTransformPoint(ownWorld) : ownWorld;
    Vector2 connectedWorld = connectedBody_
                                 ? connectedBody_->transform().TransformPoint(connectedAnchor_)
                                 : connectedAnchor_;
    // A negative determinant means a flip along one axis; flipping both x and y is a half turn and
    // does not count as mirrored.
    mirrored_ = transform().WorldMatrix().Determinant() < 0.0f;
    joint_ = CreateJoint(physics->world(), *other, *own->body_,
                         b2Vec2(connectedWorld.x, connectedWorld.y), b2Vec2(ownWorld.x, ownWorld.y),
                         mirrored_);
    // Lets code that holds only the Box2D joint find its component.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::Destroy() {
    Physics2D* physics = Physics2D::Instance();
    // Repeated calls are harmless, as joint_ is cleared after the first; disabling, OnDestroy and
    // the destructor all come through here.
    if (!joint_ || !physics) return;
    physics->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace hoopfall::platform
