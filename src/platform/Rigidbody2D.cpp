/*
 * Ties a game object to a Box2D body and keeps their poses in agreement. Settings are held in
 * fields, so they can be changed before a body exists, and are passed on to the body once there is
 * one. Enabling the component creates the body or wakes the kept one, while disabling only
 * switches it off. PushPose carries the transform to the body and WriteBackPose carries the body's
 * motion back; both compare the transform's change stamp with the last synced one to tell who
 * moved. Angles are degrees on the component's side and radians in Box2D.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Joint2D.h"
#include "platform/Mathf.h"
#include "platform/Physics2D.h"

namespace hoopfall::platform {

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    // Dynamic breaks out of the switch to here, which also gives any value outside the enumerators
    // a defined result.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() {
    ++componentEpoch_;
}

Rigidbody2D::~Rigidbody2D() {
    // After OnDestroy this finds no body and returns at once.
    DestroyBody();
    ++componentEpoch_;
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    if (!body_) return;
    // EnsureBody does nothing for a body kept from an earlier enable, so the remembered stamp is
    // dropped to make PushPose place it again.
    syncedStamp_ = 0;
    PushPose();
    UpdateSimulated();
}

void Rigidbody2D::OnDisable() {
    if (body_) UpdateSimulated();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

// Does nothing when the body exists or there is no physics world. The body must be created and
// registered before colliders and joints are attached, because they build on it.
void Rigidbody2D::EnsureBody() {
    Physics2D* physics = Physics2D::Instance();
    if (body_ || !physics) return;
    Physics2D::Pose pose = Physics2D::PoseOf(transform().WorldMatrix());
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    // Without a valid pose the definition keeps Box2D's defaults, the origin and angle zero.
    if (pose.valid) {
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
    }
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = gravityScale_;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.enabled = isActiveAndEnabled() && simulated_;
    body_ = physics->world().CreateBody(&def);
    physics->RegisterBody(*this);
    RecordSyncedPose();
    // A dynamic body without fixtures yet still has a mass, so impulses move it.
    ApplyMass();

    // Colliders below that joined the world before this body existed move onto it.
    std::vector<Collider2D*>& found = physics->colliderScratch_;
    found.clear();
    gameObject().GetComponentsInChildren(found);
    for (Collider2D* c : found)
        if (c->registryIndex_ >= 0 && c->attached_ != this && c->OwningBody() == this)
            c->Reattach(*physics);
    // Fixtures that just moved here change the body's mass data, so the configured mass is laid
    // over them again.
    ApplyMass();
    // Joints on this object that woke before it can be built now.
    for (const auto& c : gameObject().components())
        if (auto* joint = dynamic_cast<Joint2D*>(c.get())) joint->Create();
}

void Rigidbody2D::DestroyBody() {
    Physics2D* physics = Physics2D::Instance();
    if (!body_ || !physics) return;
    // Box2D frees a body's fixtures and joints along with it, so colliders and connected joints
    // let go before the world destroys it.
    for (Collider2D* c : colliders_) c->ForgetBody();
    colliders_.clear();
    physics->ForgetConnectedBody(*this);
    physics->world().DestroyBody(body_);
    body_ = nullptr;
    physics->UnregisterBody(*this);
}

void Rigidbody2D::UpdateSimulated() {
    bool on = isActiveAndEnabled() && simulated_;
    if (!body_ || body_->IsEnabled() == on) return;
    // Disabling a body makes Box2D drop its contacts, so the pairs of its colliders are closed
    // below; enabling needs no such step.
    body_->SetEnabled(on);
    if (on) return;
    Physics2D* physics = Physics2D::Instance();
    if (!physics) return;
    // Exit handlers may take colliders off this body while we go.
    for (size_t i = colliders_.size(); i-- > 0;)
        if (i < colliders_.size()) physics->ClosePairs(*colliders_[i], true);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from what the fixtures give, so an earlier override is not scaled a second
    // time.
    body_->ResetMassData();
    // Zero means that the mass comes from the fixtures.
    if (mass_ <= 0.0f) {
        // Without fixtures Box2D leaves a dynamic body massless, and impulses would not move it.
        if (body_->GetMass() <= 0.0f) {
            b2MassData unit;
            unit.mass = 1.0f;
            unit.center.SetZero();
            unit.I = 0.0f;
            body_->SetMassData(&unit);
        }
        return;
    }
    b2MassData data;
    body_->GetMassData(&data);
    float centerSq = b2Dot(data.center, data.center);
    // Box2D reports inertia about the body's origin; taking off mass times squared centre distance
    // leaves the part about the centre, which scales with mass. With mass 2, squared distance 1
    // and inertia 3 that part is 1; a wanted mass of 6 gives 1 × 3 + 6 × 1 = 9. A body with frozen
    // rotation has none, so its inertia stays zero.
    float centralInertia = data.I - data.mass * centerSq;
    b2MassData wanted;
    wanted.mass = mass_;
    wanted.center = data.center;
    wanted.I = 0.0f;
    if (data.mass > 0.0f && centralInertia > 0.0f) {
        float inertia = centralInertia * (mass_ / data.mass) + mass_ * centerSq;
        // Box2D asserts that the inertia about the centre stays positive.
        if (inertia - mass_ * centerSq > 0.0f) wanted.I = inertia;
    }
    body_->SetMassData(&wanted);
}

Vector2 Rigidbody2D::velocity() const {
    // The field holds the last value set, not the simulated one, so it answers only while there is
    // no body.
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

float Rigidbody2D::mass() const {
    // Box2D gives static and kinematic bodies no mass, so for them the configured mass is
    // reported, or else the sum over the fixtures.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    if (mass_ > 0.0f) return mass_;
    float sum = 0.0f;
    if (body_) {
        for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData data;
            f->GetMassData(&data);
            sum += data.mass;
        }
    }
    return sum;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass > 0.0f ? mass : 0.0f;
    ApplyMass();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // Leaving Dynamic stops the body and clears the stored velocities, so a later return to
    // Dynamic starts from rest.
    if (type != RigidbodyType2D::Dynamic) {
        velocity_ = {};
        angularVelocity_ = 0.0f;
    }
    if (!body_) return;
    if (type != RigidbodyType2D::Dynamic) {
        body_->SetLinearVelocity(b2Vec2_zero);
        body_->SetAngularVelocity(0.0f);
    }
    body_->SetType(ToBox2D(type));
    // SetType recomputes the mass from the fixtures, which would lose a configured one.
    ApplyMass();
    // Box2D dropped the body's contacts; it finds the overlaps that remain within two steps.
    std::uint64_t step = Physics2D::Instance()->stepCount() + 1;
    for (Collider2D* c : colliders_) c->contactsResetStep_ = step;
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // Changing fixed rotation also makes Box2D reset the mass data.
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) UpdateSimulated();
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position().XY();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().eulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not stored. An impulse changes the velocity at once,
    // while a force acts over the next step; both wake a sleeping body.
    if (!body_) return;
    b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::RecordSyncedPose() {
    syncedStamp_ = transform().changeStamp();
    b2Vec2 p = body_->GetPosition();
    // Read back from the body itself, so WriteBackPose can compare floats exactly.
    syncedPosition_ = {p.x, p.y};
    syncedAngle_ = body_->GetAngle();
}

void Rigidbody2D::OnTransformMoved() {
    // The flag keeps a body that moves repeatedly from being queued more than once while it is
    // set.
    if (moveQueued_) return;
    moveQueued_ = true;
    Physics2D::Instance()->movedBodies_.push_back(this);
}

void Rigidbody2D::PushPose() {
    if (transform().changeStamp() == syncedStamp_) return;
    Physics2D::Pose pose = Physics2D::PoseOf(transform().WorldMatrix());
    // An invalid pose leaves the body where it is, yet the stamp is still recorded, so it is not
    // tried again until the transform changes.
    if (pose.valid) body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    RecordSyncedPose();
}

void Rigidbody2D::WriteBackPose() {
    if (!body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
    Transform& t = transform();
    // Code moved the object after the step: its pose wins at the next push.
    if (t.changeStamp() != syncedStamp_) return;
    b2Vec2 p = body_->GetPosition();
    float angle = body_->GetAngle();
    // A body that did not move leaves the transform and its stamp untouched.
    if (Vector2{p.x, p.y} == syncedPosition_ && angle == syncedAngle_) return;

    // Noted before the transform moves, because moving it can change the stamps of colliders on
    // child objects too.
    for (Collider2D* c : colliders_)
        c->writeBackInSync_ = c->transform().changeStamp() == c->syncedStamp_;
    t.SetPosition({p.x, p.y, t.position().z});
    if (angle != syncedAngle_) {
        // Under a mirrored parent a local turn shows the other way round.
        Transform* parent = t.parent();
        float sense = parent && parent->WorldMatrix().Determinant() < 0.0f ? -1.0f : 1.0f;
        Vector3 euler = t.localEulerAngles();
        // Only the turn since the last sync is added, which keeps the other local angles. A turn
        // of 0.5 radians adds about 28.6 degrees, or takes them off under a mirrored parent.
        euler.z += sense * (angle - syncedAngle_) * Mathf::Rad2Deg;
        t.SetLocalEulerAngles(euler);
    }
    // Taken after the writes above, so they do not pass for a move made by other code.
    syncedStamp_ = t.changeStamp();
    syncedPosition_ = {p.x, p.y};
    syncedAngle_ = angle;
    // Colliders that already had a move of their own pending keep their old stamp, so that move is
    // still noticed.
    for (Collider2D* c : colliders_)
        if (c->writeBackInSync_) c->syncedStamp_ = c->transform().changeStamp();
}

}  // namespace hoopfall::platform
