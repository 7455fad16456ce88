#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Joint2D.h"
#include "platform/Mathf.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"
#include "platform/WorldListener2D.h"

namespace hoopfall::platform {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Box2D only hands out user data through a non-const fixture.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// The broad-phase proxy of a live fixture's child: its box is the proxy's first field.
const b2FixtureProxy& ProxyOf(const b2Fixture& fixture, int child) {
    return reinterpret_cast<const b2FixtureProxy&>(fixture.GetAABB(child));
}

b2AABB Grown(const b2AABB& box, float by) {
    b2AABB grown;
    grown.lowerBound = box.lowerBound - b2Vec2(by, by);
    grown.upperBound = box.upperBound + b2Vec2(by, by);
    return grown;
}

bool LayerInMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

// Keeps the closest fixture the ray meets by clipping the ray to every accepted hit.
class ClosestHit : public b2RayCastCallback {
  public:
    ClosestHit(int layerMask, bool hitTriggers)
        : layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || (fixture->IsSensor() && !hitTriggers_) ||
            !LayerInMask(collider->gameObject().layer(), layerMask_))
            return -1.0f;
        collider_ = collider;
        point_ = point;
        normal_ = normal;
        fraction_ = fraction;
        return fraction;
    }

    Collider2D* collider_ = nullptr;
    b2Vec2 point_{};
    b2Vec2 normal_{};
    float fraction_ = 1.0f;

  private:
    int layerMask_;
    bool hitTriggers_;
};

}  // namespace

Physics2D::Physics2D(Scene& scene)
    : scene_(scene), listener_(std::make_unique<WorldListener2D>(*this)) {
    // A new world starts from the defaults, like a fresh start of the game.
    gravity_ = kDefaultGravity;
    queriesHitTriggers_ = true;
    layerCollisions_.fill(~0u);
    world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // Nothing sleeps: a platform tweened away from under a resting body must let it fall.
    world_->SetAllowSleeping(false);
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);

    bodies_.reserve(256);
    colliders_.reserve(1024);
    joints_.reserve(64);
    events_.reserve(256);
    deliveries_.reserve(16);
    shapeScratch_.reserve(64);
    colliderScratch_.reserve(64);
    movedBodies_.reserve(256);
    movedColliders_.reserve(1024);
    lagging_.reserve(64);
    reach_.reserve(16);
    instance_ = this;
}

Physics2D::~Physics2D() {
    // The components outlive the world in most set-ups: cut every tie before Box2D's objects go.
    for (Rigidbody2D* body : bodies_) {
        body->transform().RemoveFollower(*body);
        body->moveQueued_ = false;
        body->body_ = nullptr;
        body->colliders_.clear();
        body->registryIndex_ = -1;
    }
    for (Collider2D* collider : colliders_) {
        collider->transform().RemoveFollower(*collider);
        collider->registryIndex_ = -1;
        collider->contactPairs_ = 0;
        collider->ForgetBody();
        collider->moveQueued_ = false;
    }
    for (Joint2D* joint : joints_) {
        joint->joint_ = nullptr;
        joint->registryIndex_ = -1;
    }
    world_.reset();
    if (instance_ == this) instance_ = nullptr;
}

void Physics2D::SetGravity(Vector2 gravity) {
    gravity_ = gravity;
    if (instance_) instance_->world_->SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                        RaycastHit2D& hit) {
    hit = {};
    Vector2 unit = direction.Normalized();
    if (!instance_ || unit == Vector2{} || !(distance > 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return false;
    distance = std::min(distance, kMaxRaycastDistance);
    // A ray sees objects where they are now, not where the last step left them.
    instance_->PushTransforms();
    Vector2 end = origin + unit * distance;
    instance_->SettleAlong(b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y), layerMask);
    ClosestHit closest(layerMask, queriesHitTriggers_);
    instance_->world_->RayCast(&closest, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!closest.collider_) return false;
    hit.collider = closest.collider_;
    hit.point = {closest.point_.x, closest.point_.y};
    hit.normal = {closest.normal_.x, closest.normal_.y};
    hit.fraction = closest.fraction_;
    hit.distance = closest.fraction_ * distance;
    return true;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        layerCollisions_[ua] &= ~(1u << b);
        layerCollisions_[ub] &= ~(1u << a);
    } else {
        layerCollisions_[ua] |= 1u << b;
        layerCollisions_[ub] |= 1u << a;
    }
    if (!instance_) return;
    // Box2D filters a pair when it first finds it; make it look at the pairs it has again.
    for (Collider2D* collider : instance_->colliders_) {
        int layer = collider->gameObject().layer();
        if (layer != a && layer != b) continue;
        for (b2Fixture* fixture : collider->fixtures_) fixture->Refilter();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return ((layerCollisions_[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

float Physics2D::AngleOf(const Affine2& world) {
    // The body turns with the object's y axis, so an object mirrored in x keeps its angle.
    if (world.c * world.c + world.d * world.d > 1e-12f) return std::atan2(-world.c, world.d);
    if (world.a * world.a + world.b * world.b > 1e-12f) return std::atan2(world.b, world.a);
    return 0.0f;
}

Physics2D::Pose Physics2D::PoseAt(const Affine2& world, float angle) {
    Pose pose;
    pose.position = {world.tx, world.ty};
    pose.angle = angle;
    pose.valid = std::isfinite(pose.position.x) && std::isfinite(pose.position.y) &&
                 std::isfinite(pose.angle);
    return pose;
}

Physics2D::Pose Physics2D::PoseOf(const Affine2& world) {
    return PoseAt(world, AngleOf(world));
}

Physics2D::LinearBits Physics2D::LinearBitsOf(const Affine2& map) {
    return {Mathf::Bits(map.a), Mathf::Bits(map.b), Mathf::Bits(map.c), Mathf::Bits(map.d)};
}

Physics2D::Pose Physics2D::PoseOf(const Affine2& world, TurnCache& cache) {
    const LinearBits linear = LinearBitsOf(world);
    if (!cache.known || linear != cache.linear) {
        cache.linear = linear;
        cache.angle = AngleOf(world);
        cache.known = true;
    }
    return PoseAt(world, cache.angle);
}

void Physics2D::PlaceBody(b2Body& body, Vector2 position, float angle) {
    const b2Vec2 to(position.x, position.y);
    // A disabled body has no proxies, and a locked world ignores the move altogether.
    if (!body.IsEnabled() || body.GetWorld()->IsLocked()) {
        body.SetTransform(to, angle);
        return;
    }
    const b2Vec2 shift = to - body.GetPosition();
    b2Vec2 move = shift;
    // The stretch stays within what Box2D's tree keeps without shrinking it back at once.
    constexpr float kLongestMove = b2_aabbExtension;
    const float length = move.Length();
    if (length > kLongestMove) move *= kLongestMove / length;
    // A body that only slides keeps its turn, and the boxes of its fixtures slide with it to
    // within a few roundings: a slid box well inside its broad-phase box needs no exact look.
    const bool slides = Mathf::Bits(angle) == Mathf::Bits(body.GetAngle());
    const float reach =
        1.0f + std::max({std::fabs(to.x), std::fabs(to.y), std::fabs(body.GetPosition().x),
                         std::fabs(body.GetPosition().y)});
    b2Transform placed;
    placed.Set(to, angle);
    // Only the world reaches here, so its broad phase may be changed through it.
    b2BroadPhase& broadPhase =
        const_cast<b2BroadPhase&>(body.GetWorld()->GetContactManager().m_broadPhase);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape& shape = *f->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
            const b2FixtureProxy& proxy = ProxyOf(*f, child);
            if (proxy.proxyId == b2BroadPhase::e_nullProxy) continue;
            const b2AABB& fat = broadPhase.GetFatAABB(proxy.proxyId);
            if (slides && fat.Contains(SlidBox(proxy.aabb, shift, reach))) continue;
            b2AABB box;
            shape.ComputeAABB(&box, placed, child);
            if (!fat.Contains(box)) broadPhase.MoveProxy(proxy.proxyId, box, move);
        }
    }
    body.SetTransform(to, angle);
}

b2AABB Physics2D::SlidBox(const b2AABB& box, b2Vec2 shift, float reach) {
    // Each corner of the box at its new place differs from the slid one by a few roundings of
    // numbers no larger than the positions: the margin covers them many times over.
    const float reachOfBox =
        std::max({reach, std::fabs(box.lowerBound.x), std::fabs(box.lowerBound.y),
                  std::fabs(box.upperBound.x), std::fabs(box.upperBound.y)});
    const float margin = 16.0f * b2_epsilon * (reachOfBox + shift.Length());
    b2AABB slid;
    slid.lowerBound = box.lowerBound + shift - b2Vec2(margin, margin);
    slid.upperBound = box.upperBound + shift + b2Vec2(margin, margin);
    return slid;
}

Affine2 Physics2D::BodySpace(const b2Body& body) {
    const b2Transform& xf = body.GetTransform();
    Affine2 placed{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
    return placed.Inverse();
}

template <class T>
bool Physics2D::ByRegistry(const T* x, const T* y) {
    return x->registryIndex_ < y->registryIndex_;
}

template <class T>
void Physics2D::AddToRegistry(std::vector<T*>& registry, T& item) {
    item.registryIndex_ = static_cast<int>(registry.size());
    registry.push_back(&item);
}

template <class T>
void Physics2D::RemoveFromRegistry(std::vector<T*>& registry, T& item) {
    if (item.registryIndex_ < 0) return;
    auto slot = static_cast<size_t>(item.registryIndex_);
    registry[slot] = registry.back();
    registry[slot]->registryIndex_ = item.registryIndex_;
    registry.pop_back();
    item.registryIndex_ = -1;
}

void Physics2D::RegisterBody(Rigidbody2D& body) {
    AddToRegistry(bodies_, body);
    body.transform().AddFollower(body);
}

void Physics2D::UnregisterBody(Rigidbody2D& body) {
    RemoveFromRegistry(bodies_, body);
    body.transform().RemoveFollower(body);
    if (body.moveQueued_) std::erase(movedBodies_, &body);
    body.moveQueued_ = false;
}

void Physics2D::RegisterCollider(Collider2D& collider) {
    AddToRegistry(colliders_, collider);
    collider.transform().AddFollower(collider);
}

void Physics2D::UnregisterCollider(Collider2D& collider) {
    RemoveFromRegistry(colliders_, collider);
    // The last collider took the slot of this one.
    laggingSorted_ = false;
    collider.transform().RemoveFollower(collider);
    if (collider.moveQueued_) std::erase(movedColliders_, &collider);
    collider.moveQueued_ = false;
}

void Physics2D::RegisterJoint(Joint2D& joint) {
    AddToRegistry(joints_, joint);
}

void Physics2D::UnregisterJoint(Joint2D& joint) {
    RemoveFromRegistry(joints_, joint);
}

void Physics2D::ForgetConnectedBody(const Rigidbody2D& body) {
    for (Joint2D* joint : joints_)
        if (joint->connectedBody_ == &body) joint->connectedBody_ = nullptr;
}

void Physics2D::BeforeFixedStep() {
    PushTransforms();
}

void Physics2D::PushTransforms() {
    // Only what moved, in the order of the registries: Box2D's results depend on the order
    // bodies are placed in, so the same moves always give the same world.
    std::sort(movedBodies_.begin(), movedBodies_.end(), ByRegistry<Rigidbody2D>);
    for (size_t i = 0; i < movedBodies_.size(); ++i) {
        movedBodies_[i]->moveQueued_ = false;
        movedBodies_[i]->PushPose();
    }
    movedBodies_.clear();
    std::sort(movedColliders_.begin(), movedColliders_.end(), ByRegistry<Collider2D>);
    for (size_t i = 0; i < movedColliders_.size(); ++i) {
        movedColliders_[i]->moveQueued_ = false;
        movedColliders_[i]->SyncWithTransform(*this);
    }
    movedColliders_.clear();
    SettleReachable();
}

void Physics2D::SetBodiesMayLag(bool lag) {
    if (!instance_) return;
    instance_->bodiesMayLag_ = lag;
    if (!lag) instance_->SettleAll();
}

void Physics2D::Lag(Collider2D& collider, const Pose& pose) {
    collider.lagPose_ = pose;
    pairsOwed_ = true;
    if (collider.lagging_) return;
    collider.lagging_ = true;
    lagging_.push_back(&collider);
    laggingSorted_ = false;
}

void Physics2D::Unlag(Collider2D& collider) {
    if (!collider.lagging_) return;
    collider.lagging_ = false;
    collider.lagWanted_ = false;
    collider.lagStale_ = false;
    std::erase(lagging_, &collider);
}

void Physics2D::Settle(Collider2D& collider, const Pose& pose) {
    std::erase(lagging_, &collider);
    Place(collider, pose);
}

void Physics2D::Place(Collider2D& collider, const Pose& pose) {
    const bool wanted = collider.lagWanted_;
    const bool stale = collider.lagStale_;
    collider.lagging_ = false;
    collider.lagWanted_ = false;
    collider.lagStale_ = false;
    b2Body& body = *collider.ownBody_;
    PlaceBody(body, pose.position, pose.angle);
    // Placed between pushes where its object is now: the next push looks at it all the same.
    if (stale) collider.OnTransformMoved();
    if (!wanted || !body.IsEnabled()) return;
    // Box2D turned a pair with the body away: it looks for the body's pairs again next step.
    auto& broadPhase = const_cast<b2BroadPhase&>(world_->GetContactManager().m_broadPhase);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            broadPhase.TouchProxy(ProxyOf(*f, child).proxyId);
}

void Physics2D::SortLagging() {
    // In the order of the registry, like every other push.
    if (laggingSorted_) return;
    if (!std::is_sorted(lagging_.begin(), lagging_.end(), ByRegistry<Collider2D>))
        std::sort(lagging_.begin(), lagging_.end(), ByRegistry<Collider2D>);
    laggingSorted_ = true;
}

void Physics2D::RefreshStale() {
    SortLagging();
    for (size_t i = 0; i < lagging_.size();) {
        Collider2D* collider = lagging_[i];
        // Its push may place it or move it onto another body, either of which takes it off.
        if (collider->lagStale_) collider->SyncWithTransform(*this);
        if (i < lagging_.size() && lagging_[i] == collider) ++i;
    }
}

template <class Wanted>
void Physics2D::SettleIf(Wanted wanted) {
    SortLagging();
    // One pass: the bodies placed leave the list, the others close up behind them.
    size_t kept = 0;
    for (size_t i = 0; i < lagging_.size(); ++i) {
        Collider2D& collider = *lagging_[i];
        if (wanted(collider))
            Place(collider, collider.lagPose_);
        else
            lagging_[kept++] = &collider;
    }
    lagging_.resize(kept);
}

void Physics2D::SettleAll() {
    RefreshStale();
    SettleIf([](const Collider2D&) { return true; });
}

void Physics2D::SettleReachable() {
    if (lagging_.empty()) return;
    GatherReach();
    // Only a dynamic body's fixture meets a static body; none is about.
    dynamicAbout_ = !reach_.empty();
    if (!dynamicAbout_ && !lagRefused_) return;
    lagRefused_ = false;
    RefreshStale();
    SettleIf([this](const Collider2D& collider) {
        return collider.lagWanted_ || collider.ownBody_->GetContactList() || Reachable(collider);
    });
}

void Physics2D::SettleAlong(b2Vec2 from, b2Vec2 to, int layerMask) {
    if (lagging_.empty()) return;
    RefreshStale();
    b2AABB ray;
    ray.lowerBound = b2Min(from, to);
    ray.upperBound = b2Max(from, to);
    SettleIf([&](const Collider2D& collider) {
        if (!LayerInMask(collider.gameObject().layer(), layerMask) ||
            (collider.isTrigger() && !queriesHitTriggers_))
            return false;
        return Meets(collider, ray);
    });
}

void Physics2D::GatherReach() {
    reach_.clear();
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    // How far a body's fixtures reach from the centre it turns about.
    auto extent = [&](const b2Body& body) {
        const b2Vec2 centre = body.GetWorldCenter();
        float far = 0.0f;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB& fat = broadPhase.GetFatAABB(ProxyOf(*f, child).proxyId);
                const b2Vec2 corner(std::max(std::fabs(fat.lowerBound.x - centre.x),
                                             std::fabs(fat.upperBound.x - centre.x)),
                                    std::max(std::fabs(fat.lowerBound.y - centre.y),
                                             std::fabs(fat.upperBound.y - centre.y)));
                far = std::max(far, corner.Length());
            }
        }
        return far;
    };
    auto live = [](const Rigidbody2D* rigidbody) {
        const b2Body* body = rigidbody->body_;
        return body && body->GetType() != b2_staticBody && body->IsEnabled() &&
               body->GetFixtureList();
    };
    // The speed of a body's fastest point.
    auto pointSpeed = [&](const b2Body& body) {
        return body.GetLinearVelocity().Length() +
               std::fabs(body.GetAngularVelocity()) * extent(body);
    };
    bool anyDynamic = false;
    for (const Rigidbody2D* rigidbody : bodies_)
        anyDynamic |= live(rigidbody) && rigidbody->body_->GetType() == b2_dynamicBody;
    if (!anyDynamic) return;
    // The fastest point of any moving body: what a dynamic body hit by it may gain.
    float fastest = 0.0f;
    for (const Rigidbody2D* rigidbody : bodies_) {
        if (!live(rigidbody)) continue;
        fastest = std::max(fastest, pointSpeed(*rigidbody->body_));
    }
    const float dt = Time::fixedDeltaTime();
    const float pull = gravity_.Magnitude() * dt;
    for (const Rigidbody2D* rigidbody : bodies_) {
        if (!live(rigidbody) || rigidbody->body_->GetType() != b2_dynamicBody) continue;
        const b2Body& body = *rigidbody->body_;
        // The move of the next step: the body's own speed, what a hit from the fastest body
        // could add, what gravity adds, and room to spare, at most what Box2D lets a body move
        // in one step. Box2D stretches a moving box four times its move ahead of it, besides
        // its margin.
        const float move = std::min(
            dt * (2.0f * pointSpeed(body) + 2.0f * fastest + pull + 1.0f), b2_maxTranslation);
        const float grow = 5.0f * move + 2.0f * b2_aabbExtension;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                reach_.push_back(
                    Grown(broadPhase.GetFatAABB(ProxyOf(*f, child).proxyId), grow));
    }
}

bool Physics2D::Reachable(const Collider2D& collider) const {
    for (const b2AABB& box : reach_)
        if (Meets(collider, box)) return true;
    return false;
}

bool Physics2D::Meets(const Collider2D& collider, const b2AABB& box) const {
    const b2Body& body = *collider.ownBody_;
    const b2Vec2 from = body.GetPosition();
    const b2Vec2 to(collider.lagPose_.position.x, collider.lagPose_.position.y);
    const float reach =
        1.0f + std::max({std::fabs(to.x), std::fabs(to.y), std::fabs(from.x), std::fabs(from.y)});
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            const b2FixtureProxy& proxy = ProxyOf(*f, child);
            // Where Box2D files the body now, and the box it gets once placed.
            const b2AABB& filed = broadPhase.GetFatAABB(proxy.proxyId);
            const b2AABB placed = SlidBox(proxy.aabb, to - from, reach);
            if (b2TestOverlap(filed, box) || b2TestOverlap(placed, box)) return true;
        }
    }
    return false;
}

bool Physics2D::RefuseLagging(b2Fixture& a, b2Fixture& b) {
    bool refused = false;
    for (Collider2D* collider : {ColliderOf(&a), ColliderOf(&b)}) {
        if (!collider || !collider->lagging_) continue;
        collider->lagWanted_ = true;
        refused = true;
    }
    if (refused) {
        ++lagRefusals_;
        lagRefused_ = true;
    }
    return refused;
}

void Physics2D::FixedStep(float dt) {
    // Moves made by FixedUpdate and the routines of this step count in this step.
    PushTransforms();
    if (pairsOwed_) {
        // Placing a body has Box2D look for new pairs first thing in the step; so does placing
        // the ground, which has no fixtures and stays where it is.
        ground_->SetTransform(ground_->GetPosition(), ground_->GetAngle());
        pairsOwed_ = false;
    }
    inStep_ = true;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    ++stepCount_;
}

void Physics2D::AfterFixedStep() {
    // Nothing walks the pairs between steps: the one moment their holes may be closed.
    if (pairs_.Compact()) FindFirstPairs();
    DispatchContacts();
    ReconcilePairs();
    WriteBackBodies();
}

void Physics2D::RecordContact(const ContactEvent& event) {
    events_.push_back(event);
}

bool Physics2D::Touching(const Collider2D& a, const Collider2D& b) const {
    if (!a.body_ || !b.body_) return false;
    // A contact is listed by both bodies: walking the two lists side by side finds it, or ends
    // with the shorter one, so a body touching hundreds of others costs no more than the other.
    auto joins = [&a, &b](const b2ContactEdge* edge) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) return false;
        const Collider2D* x = ColliderOf(contact->GetFixtureA());
        const Collider2D* y = ColliderOf(contact->GetFixtureB());
        return (x == &a && y == &b) || (x == &b && y == &a);
    };
    const b2ContactEdge* x = a.body_->GetContactList();
    const b2ContactEdge* y = b.body_->GetContactList();
    for (; x && y; x = x->next, y = y->next)
        if (joins(x) || joins(y)) return true;
    return false;
}

void Physics2D::DispatchContacts() {
    // Handlers may end pairs, disable colliders or destroy objects: each event is checked as it
    // comes, and the buffer itself never grows here.
    for (size_t i = 0; i < events_.size(); ++i) {
        ContactEvent event = events_[i];
        if (!event.a || !event.b) continue;
        const int pair = pairs_.Find(event.a, event.b);
        if (event.begin) {
            // A pair Box2D found again (fixtures rebuilt, body retyped) has been told already.
            if (pair >= 0) continue;
            AddPair(*event.a, *event.b, event.trigger);
            DeliverBoth(*event.a, *event.b,
                        event.trigger ? Callback::TriggerEnter : Callback::CollisionEnter, &event);
        } else {
            // Another fixture of the same two colliders may still touch.
            if (pair < 0 || Touching(*event.a, *event.b)) continue;
            const bool trigger = pairs_[static_cast<size_t>(pair)].trigger;
            RemovePair(static_cast<size_t>(pair));
            MarkDeliveriesClosed(event.a, event.b);
            if (trigger) DeliverBoth(*event.a, *event.b, Callback::TriggerExit, nullptr);
        }
    }
    events_.clear();
}

void Physics2D::ReconcilePairs() {
    // Handlers of an exit may end other pairs: those leave holes, and the walk goes on past them.
    for (size_t slot = 0; slot < pairs_.slotCount(); ++slot) {
        if (!pairs_.Holds(slot)) continue;
        const ContactPairList::Pair pair = pairs_[slot];
        // Every other pair's contact still touches: it can only stop within a step, which reports
        // its end.
        if (!Doubted(pair)) continue;
        // Fixtures rebuilt after the step have no contacts yet: judge them after the next one.
        const bool unsettled =
            pair.a->contactsResetStep_ >= stepCount_ || pair.b->contactsResetStep_ >= stepCount_;
        if (unsettled || Touching(*pair.a, *pair.b)) continue;
        RemovePair(slot);
        MarkDeliveriesClosed(pair.a, pair.b);
        if (pair.trigger) DeliverBoth(*pair.a, *pair.b, Callback::TriggerExit, nullptr);
    }
}

void Physics2D::DoubtContact(const Collider2D& a, const Collider2D& b) {
    // Checked after this step or the next, whichever comes first, and once more for margin;
    // rebuilt fixtures are covered by their own reset step in Doubted.
    const int slot = pairs_.Find(&a, &b);
    if (slot >= 0) pairs_.Doubt(static_cast<size_t>(slot), stepCount_ + 2);
}

bool Physics2D::Doubted(const ContactPairList::Pair& pair) const {
    // New fixtures find their contacts within two steps; until the check after that, a pair
    // may rest on contacts that went with the old ones.
    return pair.doubtedStep >= stepCount_ || pair.a->contactsResetStep_ + 1 >= stepCount_ ||
           pair.b->contactsResetStep_ + 1 >= stepCount_;
}

void Physics2D::AddPair(Collider2D& a, Collider2D& b, bool trigger) {
    // A new pair is checked after this step: its contact may have gone before it was entered.
    pairs_.Add(&a, &b, trigger, stepCount_);
    const size_t slot = pairs_.slotCount() - 1;
    if (a.contactPairs_++ == 0) a.firstPairSlot_ = slot;
    if (b.contactPairs_++ == 0) b.firstPairSlot_ = slot;
}

void Physics2D::FindFirstPairs() {
    constexpr size_t kUnseen = static_cast<size_t>(-1);
    for (size_t slot = 0; slot < pairs_.slotCount(); ++slot)
        pairs_[slot].a->firstPairSlot_ = pairs_[slot].b->firstPairSlot_ = kUnseen;
    for (size_t slot = 0; slot < pairs_.slotCount(); ++slot)
        for (Collider2D* side : {pairs_[slot].a, pairs_[slot].b})
            if (side->firstPairSlot_ == kUnseen) side->firstPairSlot_ = slot;
}

void Physics2D::RemovePair(size_t slot) {
    const ContactPairList::Pair pair = pairs_[slot];
    pairs_.Remove(slot);
    --pair.a->contactPairs_;
    --pair.b->contactPairs_;
}

void Physics2D::WriteBackBodies() {
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->WriteBackPose();
}

void Physics2D::ClosePairs(Collider2D& collider, bool sendExits) {
    for (ContactEvent& event : events_)
        if (event.a == &collider || event.b == &collider) event.a = event.b = nullptr;
    // Pairs only begin in DispatchContacts, never in a handler called from here: one walk in
    // order meets the collider's pairs as a fresh search for the first one each time would.
    for (size_t slot = collider.firstPairSlot_;
         collider.contactPairs_ > 0 && slot < pairs_.slotCount(); ++slot) {
        if (pairs_[slot].a != &collider && pairs_[slot].b != &collider) continue;
        const ContactPairList::Pair pair = pairs_[slot];
        RemovePair(slot);
        MarkDeliveriesClosed(pair.a, pair.b);
        if (sendExits && pair.trigger)
            DeliverBoth(*pair.a, *pair.b, Callback::TriggerExit, nullptr);
    }
}

void Physics2D::ForgetCollider(Collider2D& collider) {
    ClosePairs(collider, false);
    for (Delivery& delivery : deliveries_)
        if (delivery.a == &collider || delivery.b == &collider)
            delivery.gone = delivery.closed = true;
}

void Physics2D::MarkDeliveriesClosed(const Collider2D* a, const Collider2D* b) {
    for (Delivery& delivery : deliveries_)
        if ((delivery.a == a && delivery.b == b) || (delivery.a == b && delivery.b == a))
            delivery.closed = true;
}

bool Physics2D::DeliveryGoesOn(size_t delivery, Callback callback) const {
    const Delivery& d = deliveries_[delivery];
    if (d.gone) return false;
    // An enter stops once the pair ended during it; an exit reaches both sides regardless.
    return callback == Callback::TriggerExit || !d.closed;
}

void Physics2D::DeliverBoth(Collider2D& a, Collider2D& b, Callback callback,
                            const ContactEvent* event) {
    size_t delivery = deliveries_.size();
    deliveries_.push_back({&a, &b, false, false});
    Collision2D toA, toB;
    if (callback == Callback::CollisionEnter) {
        toA.collider = &b;
        toA.otherCollider = &a;
        toA.relativeVelocity = event->velocityB - event->velocityA;
        toB.collider = &a;
        toB.otherCollider = &b;
        toB.relativeVelocity = event->velocityA - event->velocityB;
        toA.contactCount = toB.contactCount = event->pointCount;
        for (size_t i = 0; i < static_cast<size_t>(event->pointCount); ++i) {
            // Each side sees the normal pointing from the other collider towards itself.
            toA.contacts[i] = {event->points[i], -event->normal};
            toB.contacts[i] = {event->points[i], event->normal};
        }
    }
    if (Deliver(delivery, a, b, callback, &toA)) Deliver(delivery, b, a, callback, &toB);
    deliveries_.pop_back();
}

bool Physics2D::Deliver(size_t delivery, Collider2D& self, Collider2D& other, Callback callback,
                        const Collision2D* collision) {
    GameObject* own = &self.gameObject();
    GameObject* bodyObject = self.attached_ ? &self.attached_->gameObject() : nullptr;
    std::array<GameObject*, 2> receivers{own, bodyObject != own ? bodyObject : nullptr};
    for (GameObject* object : receivers) {
        if (!object) continue;
        // The check comes first: a handler may have destroyed the object we are walking.
        for (size_t i = 0; DeliveryGoesOn(delivery, callback) && i < object->components().size();
             ++i) {
            Component& c = *object->components()[i];
            if (!object->activeInHierarchy() || !c.isActiveAndEnabled()) continue;
            switch (callback) {
                case Callback::TriggerEnter:
                    c.OnTriggerEnter2D(other);
                    break;
                case Callback::TriggerExit:
                    c.OnTriggerExit2D(other);
                    break;
                case Callback::CollisionEnter:
                    c.OnCollisionEnter2D(*collision);
                    break;
            }
        }
        if (!DeliveryGoesOn(delivery, callback)) return false;
    }
    return true;
}

}  // namespace hoopfall::platform
