#include "platform/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace hoopfall::platform {

namespace {

// Box2D welds polygon corners closer than half its linear slop; stay clear of that.
constexpr float kMinCornerGap = 0.6f * b2_linearSlop;
constexpr float kMinPolygonArea = 1e-5f;
constexpr float kMinEdgeLength = b2_linearSlop;

bool NearlyEqual(const Affine2& m, const Affine2& n) {
    auto near = [](float x, float y) {
        return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x));
    };
    return near(m.a, n.a) && near(m.b, n.b) && near(m.c, n.c) && near(m.d, n.d) &&
           near(m.tx, n.tx) && near(m.ty, n.ty);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Collider2D::~Collider2D() {
    if (Physics2D* physics = Physics2D::Instance()) {
        physics->ForgetCollider(*this);
        if (registryIndex_ >= 0) {
            Detach(*physics);
            physics->UnregisterCollider(*this);
        }
    }
}

void Collider2D::OnEnable() {
    Physics2D* physics = Physics2D::Instance();
    if (!physics || registryIndex_ >= 0) return;
    physics->RegisterCollider(*this);
    Attach(*physics);
}

void Collider2D::OnDisable() {
    Physics2D* physics = Physics2D::Instance();
    if (!physics || registryIndex_ < 0) return;
    Detach(*physics);
    physics->UnregisterCollider(*this);
    physics->ClosePairs(*this, true);
}

void Collider2D::OnDestroy() {
    if (Physics2D* physics = Physics2D::Instance()) physics->ForgetCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Physics2D* physics = Physics2D::Instance();
    if (!physics || registryIndex_ < 0) return;
    BuildFixtures(*physics, false);
    // The pairs it had were of the other kind; overlaps that remain begin again next step.
    physics->ClosePairs(*this, true);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    if (attached_) attached_->ApplyMass();
}

Bounds2D Collider2D::bounds() const {
    return ShapeBounds(transform().WorldMatrix());
}

void Collider2D::ShapeChanged() {
    Physics2D* physics = Physics2D::Instance();
    if (physics && registryIndex_ >= 0) BuildFixtures(*physics, true);
}

std::vector<Vector2>& Collider2D::shapeScratch() {
    return Physics2D::Instance()->shapeScratch_;
}

Bounds2D Collider2D::BoundsOf(std::span<const Vector2> points, Vector2 offset,
                              const Affine2& toWorld) {
    if (points.empty()) return {toWorld.Apply(offset), {}};
    Vector2 lo = toWorld.Apply(points[0] + offset), hi = lo;
    for (Vector2 p : points) {
        Vector2 w = toWorld.Apply(p + offset);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Bounds2D::FromMinMax(lo, hi);
}

float Collider2D::CircleScale(const Affine2& map) {
    return std::max(Vector2{map.a, map.b}.Magnitude(), Vector2{map.c, map.d}.Magnitude());
}

void Collider2D::PlaceShape(const b2Shape& shape) {
    if (shapeCursor_ < fixtures_.size()) {
        b2Shape& current = *fixtures_[shapeCursor_]->GetShape();
        if (current.GetType() == shape.GetType()) {
            switch (shape.GetType()) {
                case b2Shape::e_circle:
                    static_cast<b2CircleShape&>(current) = static_cast<const b2CircleShape&>(shape);
                    break;
                case b2Shape::e_edge:
                    static_cast<b2EdgeShape&>(current) = static_cast<const b2EdgeShape&>(shape);
                    break;
                case b2Shape::e_polygon:
                    static_cast<b2PolygonShape&>(current) =
                        static_cast<const b2PolygonShape&>(shape);
                    break;
                default:
                    break;
            }
            ++shapeCursor_;
            reshaped_ = true;
            return;
        }
        // Another kind of shape from here on: the remaining fixtures are replaced.
        while (fixtures_.size() > shapeCursor_) {
            body_->DestroyFixture(fixtures_.back());
            fixtures_.pop_back();
        }
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body_->CreateFixture(&def));
    ++shapeCursor_;
    newFixtures_ = true;
}

void Collider2D::AddCircle(Vector2 center, float radius) {
    if (!Finite(center) || !std::isfinite(radius)) return;
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = std::max(0.0f, radius);
    PlaceShape(circle);
}

void Collider2D::AddConvexPolygon(std::span<const Vector2> corners) {
    // Box2D asserts on corners it would weld together and on flat polygons: drop those first.
    std::array<b2Vec2, b2_maxPolygonVertices> kept{};
    int count = 0;
    for (Vector2 p : corners) {
        if (!Finite(p)) return;
        bool apart = true;
        for (int i = 0; i < count && apart; ++i)
            apart = b2DistanceSquared(kept[static_cast<size_t>(i)], b2Vec2(p.x, p.y)) >
                    kMinCornerGap * kMinCornerGap;
        if (!apart) continue;
        if (count == b2_maxPolygonVertices) return;
        kept[static_cast<size_t>(count++)].Set(p.x, p.y);
    }
    if (count < 3) return;
    float area2 = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& u = kept[static_cast<size_t>(i)];
        const b2Vec2& v = kept[static_cast<size_t>((i + 1) % count)];
        area2 += b2Cross(u, v);
    }
    if (std::fabs(area2) * 0.5f < kMinPolygonArea) return;
    b2PolygonShape polygon;
    polygon.Set(kept.data(), count);
    PlaceShape(polygon);
}

void Collider2D::AddPolygon(std::span<const Vector2> corners) {
    PolygonPartition2D& partition = Physics2D::Instance()->partition_;
    if (!partition.Split(corners)) return;
    for (int i = 0; i < partition.pieceCount(); ++i) AddConvexPolygon(partition.piece(i));
}

void Collider2D::AddEdge(Vector2 from, Vector2 to) {
    if (!Finite(from) || !Finite(to) || Vector2::Distance(from, to) < kMinEdgeLength) return;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
    PlaceShape(edge);
}

void Collider2D::Attach(Physics2D& physics) {
    Rigidbody2D* rigidbody = OwningBody();
    if (rigidbody) rigidbody->EnsureBody();
    // Creating the body may already have attached this collider.
    if (body_) return;
    if (rigidbody && rigidbody->body_) {
        // The shape is placed relative to the body: a body whose object was moved since the
        // last step must be there first, or the shape lands off by the move.
        rigidbody->PushPose();
        attached_ = rigidbody;
        body_ = rigidbody->body_;
        rigidbody->colliders_.push_back(this);
    } else {
        Physics2D::Pose pose = Physics2D::PoseOf(transform().WorldMatrix());
        b2BodyDef def;
        def.type = b2_staticBody;
        if (pose.valid) {
            def.position.Set(pose.position.x, pose.position.y);
            def.angle = pose.angle;
        }
        ownBody_ = physics.world().CreateBody(&def);
        body_ = ownBody_;
    }
    BuildFixtures(physics, false);
    syncedStamp_ = transform().changeStamp();
}

void Collider2D::Detach(Physics2D& physics) {
    if (lagging_) physics.Unlag(*this);
    DestroyFixtures();
    if (attached_) {
        std::erase(attached_->colliders_, this);
        attached_->ApplyMass();
        attached_ = nullptr;
    }
    if (ownBody_) physics.world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    body_ = nullptr;
}

void Collider2D::Reattach(Physics2D& physics) {
    Detach(physics);
    Attach(physics);
}

Affine2 Collider2D::ToBody() const {
    return Physics2D::BodySpace(*body_) * transform().WorldMatrix();
}

void Collider2D::BuildFixtures(Physics2D& physics, bool inPlace) {
    // The shape is mapped into the body where it stands.
    if (lagging_) physics.Settle(*this, lagStale_ ? PoseNow() : lagPose_);
    if (!inPlace) DestroyFixtures();
    shapeMap_ = ToBody();
    shapeCheck_ = {};
    shapeCursor_ = 0;
    reshaped_ = false;
    newFixtures_ = false;
    BuildShapes(shapeMap_);
    while (fixtures_.size() > shapeCursor_) {
        body_->DestroyFixture(fixtures_.back());
        fixtures_.pop_back();
    }
    // Box2D refreshes a fixture's box in the broad phase when its body is placed.
    if (reshaped_) body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    if (attached_) attached_->ApplyMass();
    // New fixtures find their contacts within a step or two.
    if (newFixtures_) contactsResetStep_ = physics.stepCount() + 1;
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::ForgetBody() {
    if (lagging_) {
        if (Physics2D* physics = Physics2D::Instance()) physics->Unlag(*this);
    }
    fixtures_.clear();
    attached_ = nullptr;
    body_ = nullptr;
    ownBody_ = nullptr;
    // Look for a body again at the next push.
    syncedStamp_ = 0;
    if (registryIndex_ >= 0) OnTransformMoved();
}

void Collider2D::OnTransformMoved() {
    Physics2D& physics = *Physics2D::Instance();
    // With nothing dynamic about, a lagging body need not even know yet where it belongs; a
    // collider that changed owner is pushed, to move onto its new body.
    if (lagging_ && !physics.dynamicAbout_ && OwningBody() == attached_) {
        lagStale_ = true;
        physics.pairsOwed_ = true;
        return;
    }
    if (moveQueued_) return;
    moveQueued_ = true;
    physics.movedColliders_.push_back(this);
}

Physics2D::Pose Collider2D::PoseNow() {
    const Physics2D::Pose pose = Physics2D::PoseOf(transform().WorldMatrix(), turn_);
    return pose.valid ? pose : lagPose_;
}

Rigidbody2D* Collider2D::OwningBody() {
    const std::uint64_t parenting = Transform::parentingEpoch();
    const std::uint64_t components = Rigidbody2D::componentEpoch();
    // Objects re-parented elsewhere (segments coming out of their pools) leave this one's
    // parents as they were.
    if (owningBodyComponents_ == components && owningBodyParenting_ != parenting && SameAncestors())
        owningBodyParenting_ = parenting;
    if (owningBodyParenting_ != parenting || owningBodyComponents_ != components) {
        owningBody_ = gameObject().GetComponentInParent<Rigidbody2D>();
        owningBodyParenting_ = parenting;
        owningBodyComponents_ = components;
        const Transform* t = transform().parent();
        for (const Transform*& kept : owningBodyAncestors_) {
            kept = t;
            if (t) t = t->parent();
        }
        // Too deep to keep: looked up again whenever anything is re-parented.
        if (t) owningBodyParenting_ = 0;
    }
    return owningBody_;
}

bool Collider2D::SameAncestors() const {
    const Transform* t = transform().parent();
    for (const Transform* kept : owningBodyAncestors_) {
        if (kept != t) return false;
        if (t) t = t->parent();
    }
    return t == nullptr;
}

void Collider2D::SyncWithTransform(Physics2D& physics) {
    std::uint64_t stamp = transform().changeStamp();
    if (stamp == syncedStamp_) return;
    syncedStamp_ = stamp;
    lagStale_ = false;
    if (!body_ || OwningBody() != attached_) {
        Reattach(physics);
        return;
    }
    if (ownBody_) {
        const Affine2& world = transform().WorldMatrix();
        Physics2D::Pose pose = Physics2D::PoseOf(world, turn_);
        // A body that only slides keeps a shape that still fits: the world may leave it behind
        // until something could reach it.
        if (pose.valid && physics.bodiesMayLag_ && ownBody_->IsEnabled() && shapeCheck_.known &&
            SlidesOnly(world, *ownBody_, pose)) {
            physics.Lag(*this, pose);
            return;
        }
        if (lagging_)
            physics.Settle(*this, pose.valid ? pose : lagPose_);
        else if (pose.valid)
            Physics2D::PlaceBody(*ownBody_, pose.position, pose.angle);
        // An own body sitting exactly on the object maps the shape by its turn and the object's
        // linear part alone: while neither changed, the shape still fits as last checked.
        const ShapeCheck check = CheckOf(world, *ownBody_);
        if (check.known && check == shapeCheck_) return;
        if (!NearlyEqual(ToBody(), shapeMap_)) BuildFixtures(physics, true);
        shapeCheck_ = check;
        return;
    }
    if (!NearlyEqual(ToBody(), shapeMap_)) BuildFixtures(physics, true);
}

bool Collider2D::SlidesOnly(const Affine2& world, const b2Body& body,
                            const Physics2D::Pose& pose) const {
    // Placed, the body would keep its turn and the object its linear part: CheckOf would then
    // find the check the shape was last found to fit.
    return Mathf::Bits(pose.angle) == Mathf::Bits(body.GetAngle()) &&
           shapeCheck_.linear == Physics2D::LinearBitsOf(world);
}

Collider2D::ShapeCheck Collider2D::CheckOf(const Affine2& world, const b2Body& body) {
    const b2Transform& placed = body.GetTransform();
    ShapeCheck check;
    check.known = Mathf::Bits(placed.p.x) == Mathf::Bits(world.tx) &&
                  Mathf::Bits(placed.p.y) == Mathf::Bits(world.ty);
    check.linear = Physics2D::LinearBitsOf(world);
    check.turn = {Mathf::Bits(placed.q.s), Mathf::Bits(placed.q.c)};
    return check;
}

}  // namespace hoopfall::platform
