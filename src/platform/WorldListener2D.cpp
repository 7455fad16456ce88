#include "platform/WorldListener2D.h"

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Joint2D.h"
#include "platform/Physics2D.h"

namespace hoopfall::platform {

namespace {

// Box2D only hands out user data through a non-const fixture.
Collider2D* ColliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

void WorldListener2D::BeginContact(b2Contact* contact) {
    Record(*contact, true);
}

void WorldListener2D::EndContact(b2Contact* contact) {
    Record(*contact, false);
}

void WorldListener2D::Record(b2Contact& contact, bool begin) {
    Physics2D::ContactEvent event;
    event.a = ColliderOf(*contact.GetFixtureA());
    event.b = ColliderOf(*contact.GetFixtureB());
    if (!event.a || !event.b) return;
    // Outside the step Box2D ends contacts because we destroyed fixtures or changed bodies; those
    // are settled by the code that made the change, and by the check of the pairs after the step.
    if (!physics_.inStep_) {
        if (!begin) physics_.DoubtContact(*event.a, *event.b);
        return;
    }
    event.begin = begin;
    event.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    if (begin && !event.trigger) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        event.pointCount = contact.GetManifold()->pointCount;
        event.normal = ToVector(manifold.normal);
        for (int i = 0; i < event.pointCount; ++i)
            event.points[static_cast<size_t>(i)] = ToVector(manifold.points[i]);
        event.velocityA = ToVector(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
        event.velocityB = ToVector(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
    }
    physics_.RecordContact(event);
}

bool WorldListener2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(*fixtureA);
    const Collider2D* b = ColliderOf(*fixtureB);
    if (!a || !b) return true;
    if (Physics2D::GetIgnoreLayerCollision(a->gameObject().layer(), b->gameObject().layer()))
        return false;
    return !physics_.RefuseLagging(*fixtureA, *fixtureB);
}

void WorldListener2D::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
        owner->joint_ = nullptr;
}

void WorldListener2D::SayGoodbye(b2Fixture* /*fixture*/) {
    // Fixtures only go with their body when the body's component goes, which tells its colliders.
}

}  // namespace hoopfall::platform
