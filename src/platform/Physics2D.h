#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Affine2.h"
#include "platform/ContactPairList.h"
#include "platform/EngineSystem.h"
#include "platform/PolygonPartition2D.h"
#include "platform/RaycastHit2D.h"
#include "platform/Vector2.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2AABB;
struct b2Vec2;

namespace hoopfall::platform {

class Collider2D;
struct Collision2D;
class Component;
class Joint2D;
class Rigidbody2D;
class Scene;
class WorldListener2D;

/// The 2D physics world (Box2D): steps the bodies, reports contacts and answers ray casts.
///
/// Each fixed step it pushes moved transforms into their bodies, steps the world, sends the
/// contacts buffered during the step to the components of the objects involved, and writes the
/// moving bodies back into their transforms. Create it before the objects that carry physics
/// components wake up and add it to the engine with Engine::AddSystem; components woken without
/// a world stay out of the simulation. Nothing sleeps, so bodies always react at once. A static
/// body whose object only slides (a wall riding with the camera, a piece on a tween) is placed
/// only once a dynamic body could reach it within a step, or a ray or a new shape needs it.
///
/// Contacts reach every live component of each collider's object and, when it differs, of the
/// object of the collider's body, in the order they happened. A pair is entered once however
/// often Box2D rebuilds its contact. Handlers may disable colliders, deactivate or destroy
/// objects: an enter stops being delivered once its pair has ended, and buffered contacts of a
/// collider that left are dropped. A collider that leaves the world (disabled, object
/// deactivated, body disabled) sends the exits of its trigger pairs at once.
class Physics2D : public EngineSystem {
  public:
    explicit Physics2D(Scene& scene);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// The live world, or nullptr when none exists.
    static Physics2D* Instance() { return instance_; }

    /// Layer whose colliders the default ray casts pass through.
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer except "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    /// Every layer.
    static constexpr int kAllLayers = ~0;
    /// Gravity of a new world, in world units per second squared.
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
    /// Longest ray cast; longer ones are cut to this length.
    static constexpr float kMaxRaycastDistance = 100000.0f;

    /// The global gravity; a new world starts from kDefaultGravity.
    static Vector2 gravity() { return gravity_; }
    /// Sets the global gravity; the live world uses it from its next step.
    static void SetGravity(Vector2 gravity);
    /// Whether ray casts hit trigger colliders (true by default, and again in a new world).
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    /// Casts a ray of `distance` world units from `origin` along `direction` and fills `hit` with
    /// the closest collider whose object's layer is in `layerMask`. Returns false (and an empty
    /// `hit`) when nothing is met. Transforms moved since the last step are pushed first, so the
    /// ray sees objects where they are drawn. Disabled colliders and inactive objects are never
    /// hit; a ray that starts inside a collider does not report that collider.
    static bool Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                        RaycastHit2D& hit);

    /// Moves a body placed by code (b2Body::SetTransform), first filing each fixture that leaves
    /// its broad-phase box under a box stretched ahead along the move, as Box2D does for bodies it
    /// moves itself: a body riding along with the camera is re-filed every few steps, not every
    /// one. The body ends exactly where SetTransform alone puts it.
    static void PlaceBody(b2Body& body, Vector2 position, float angle);

    /// Whether a static body its collider moves may stay behind its transform while no dynamic
    /// body can reach it (on by default, and again in a new world). Box2D never sees the
    /// difference: the body is placed before anything can meet it, before a ray is cast and
    /// before its shape is built again. (A shape built between pushes is built where the object
    /// is then rather than where the last push put it; the fixtures come out the same unless the
    /// object moved in between by less than the shape check tolerates.)
    static bool bodiesMayLag() { return instance_ ? instance_->bodiesMayLag_ : true; }
    static void SetBodiesMayLag(bool lag);
    /// How many times Box2D found a pair with a body left behind during a step (and was turned
    /// away until the next, when the body is in place). Zero unless something sped up sharply
    /// within one step.
    long lagRefusals() const { return lagRefusals_; }

    /// Stops (or restores) contacts between colliders on layers `a` and `b`. Layers are read when
    /// Box2D first finds a pair, so an object that changes layer keeps the contacts it has.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Whether contacts between layers `a` and `b` are ignored.
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Pushes transforms moved since the last step into their bodies.
    void BeforeFixedStep() override;
    /// Pushes what FixedUpdate moved, then advances the world by `dt` seconds, buffering the
    /// contacts that begin and end.
    void FixedStep(float dt) override;
    /// Sends the buffered contacts, then writes moving bodies back into their transforms.
    void AfterFixedStep() override;
    std::uint8_t hooks() const override { return HooksOf<Physics2D>(); }

    /// The scene whose objects this world simulates.
    Scene& scene() const { return scene_; }
    /// The Box2D world itself, so a benchmark can time a bare step of the same bodies.
    b2World& boxWorld() { return *world_; }

  private:
    friend class Collider2D;
    friend class Joint2D;
    friend class Rigidbody2D;
    friend class WorldListener2D;

    /// A body's rigid placement taken from a transform's world map.
    struct Pose {
        Vector2 position;
        float angle = 0.0f;  // radians
        bool valid = false;
    };

    /// The bits of a map's linear part (a, b, c and d), which tell turns and scales apart
    /// exactly.
    using LinearBits = std::array<std::uint32_t, 4>;
    static LinearBits LinearBitsOf(const Affine2& map);

    /// The turn last taken from a map, so a pose is measured again only once the map turns or
    /// scales: objects that only move keep their angle.
    struct TurnCache {
        LinearBits linear{};
        float angle = 0.0f;
        bool known = false;
    };

    /// A contact that began or ended during the step, waiting to be sent.
    struct ContactEvent {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool begin = false;
        bool trigger = false;
        int pointCount = 0;
        std::array<Vector2, 2> points{};
        Vector2 normal;  // from a towards b
        Vector2 velocityA;
        Vector2 velocityB;
    };

    /// A pair whose callbacks are being sent; handlers may end the pair or destroy a side.
    struct Delivery {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool closed = false;
        bool gone = false;
    };

    enum class Callback { TriggerEnter, TriggerExit, CollisionEnter };

    static Pose PoseOf(const Affine2& world);
    /// PoseOf, with the angle taken from `cache` while the map's linear part is bit for bit the
    /// one it was worked out for.
    static Pose PoseOf(const Affine2& world, TurnCache& cache);
    static float AngleOf(const Affine2& world);
    /// The map's place with `angle`, and whether both are finite.
    static Pose PoseAt(const Affine2& world, float angle);
    /// `box` moved by `shift` and grown by more than the rounding a body at up to `reach` from
    /// the origin can bring into the box it would get at its new place.
    static b2AABB SlidBox(const b2AABB& box, b2Vec2 shift, float reach);
    /// World space -> the body's own space.
    static Affine2 BodySpace(const b2Body& body);

    /// Brings bodies and fixtures up to date with transforms moved since they were last synced.
    void PushTransforms();
    /// Leaves the static body of `collider` behind its transform, which puts it at `pose`.
    void Lag(Collider2D& collider, const Pose& pose);
    /// Places a lagging body at `pose` and takes it off the list.
    void Settle(Collider2D& collider, const Pose& pose);
    /// Places a lagging body at `pose`; the caller takes it off the list.
    void Place(Collider2D& collider, const Pose& pose);
    /// Takes a collider off the lagging list without placing its body (it is going away or is
    /// being placed by the caller).
    void Unlag(Collider2D& collider);
    /// Places the lagging bodies that a dynamic body could reach by the end of the next step.
    void SettleReachable();
    /// Places the lagging bodies a ray from `from` to `to` may meet.
    void SettleAlong(b2Vec2 from, b2Vec2 to, int layerMask);
    void SettleAll();
    template <class Wanted>
    void SettleIf(Wanted wanted);
    void SortLagging();
    /// Works out again where the lagging bodies whose objects moved belong.
    void RefreshStale();
    /// The boxes the dynamic bodies' fixtures may sweep by the end of the next step.
    void GatherReach();
    bool Reachable(const Collider2D& collider) const;
    /// Whether `box` meets a lagging body where Box2D files it or where it is to be placed.
    bool Meets(const Collider2D& collider, const b2AABB& box) const;
    /// A pair Box2D found during a step with a lagging body: refused, and the body placed before
    /// the next step, when the pair is found again.
    bool RefuseLagging(b2Fixture& a, b2Fixture& b);
    b2World& world() { return *world_; }
    b2Body& groundBody() { return *ground_; }
    std::uint64_t stepCount() const { return stepCount_; }

    /// Registered bodies or colliders in the order they joined the world.
    template <class T>
    static bool ByRegistry(const T* x, const T* y);
    template <class T>
    static void AddToRegistry(std::vector<T*>& registry, T& item);
    template <class T>
    static void RemoveFromRegistry(std::vector<T*>& registry, T& item);
    void RegisterBody(Rigidbody2D& body);
    void UnregisterBody(Rigidbody2D& body);
    void RegisterCollider(Collider2D& collider);
    void UnregisterCollider(Collider2D& collider);
    void RegisterJoint(Joint2D& joint);
    void UnregisterJoint(Joint2D& joint);
    /// Joints connected to `body` fall back to the world before it goes away.
    void ForgetConnectedBody(const Rigidbody2D& body);

    /// Ends every pair `collider` is part of; trigger pairs get their exits when `sendExits`.
    void ClosePairs(Collider2D& collider, bool sendExits);
    /// Removes every trace of a collider that is going away: buffered contacts, pairs, deliveries.
    void ForgetCollider(Collider2D& collider);
    void RecordContact(const ContactEvent& event);
    void DispatchContacts();
    /// Ends pairs whose contact vanished without an end event (bodies retyped, fixtures rebuilt).
    void ReconcilePairs();
    /// A contact of `a` and `b` ended outside the step: their pair is checked for a while.
    void DoubtContact(const Collider2D& a, const Collider2D& b);
    /// Whether the pair may have lost its contacts without an end event.
    bool Doubted(const ContactPairList::Pair& pair) const;
    void AddPair(Collider2D& a, Collider2D& b, bool trigger);
    /// Sets each collider's first pair slot afresh after the holes were closed.
    void FindFirstPairs();
    void RemovePair(size_t slot);
    void WriteBackBodies();

    /// Whether some fixture of `a` touches some fixture of `b`.
    bool Touching(const Collider2D& a, const Collider2D& b) const;
    void MarkDeliveriesClosed(const Collider2D* a, const Collider2D* b);
    /// Sends a pair's callback to both sides; false when the pair stopped during delivery.
    void DeliverBoth(Collider2D& a, Collider2D& b, Callback callback, const ContactEvent* event);
    bool Deliver(size_t delivery, Collider2D& self, Collider2D& other, Callback callback,
                 const Collision2D* collision);
    bool DeliveryGoesOn(size_t delivery, Callback callback) const;

    static inline Physics2D* instance_ = nullptr;
    static inline Vector2 gravity_ = kDefaultGravity;
    static inline bool queriesHitTriggers_ = true;
    /// Bit b of entry a: layers a and b collide.
    static inline std::array<std::uint32_t, 32> layerCollisions_ = [] {
        std::array<std::uint32_t, 32> all{};
        all.fill(~0u);
        return all;
    }();

    Scene& scene_;
    std::unique_ptr<WorldListener2D> listener_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    bool inStep_ = false;
    std::uint64_t stepCount_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<ContactEvent> events_;
    ContactPairList pairs_;
    std::vector<Delivery> deliveries_;
    /// Scratch shared by the colliders while they build their shapes.
    PolygonPartition2D partition_;
    std::vector<Vector2> shapeScratch_;
    std::vector<Collider2D*> colliderScratch_;
    /// Bodies and colliders whose transforms moved since they were last pushed.
    std::vector<Rigidbody2D*> movedBodies_;
    std::vector<Collider2D*> movedColliders_;
    /// Colliders whose own static body is behind its transform.
    std::vector<Collider2D*> lagging_;
    /// A body stayed behind in a push. Box2D looks for new pairs at the start of a step after a
    /// body is placed, so the next step owes that look all the same.
    bool pairsOwed_ = false;
    /// Whether lagging_ is in registry order.
    bool laggingSorted_ = true;
    /// Some pair with a lagging body was refused since the last push.
    bool lagRefused_ = false;
    /// Whether a dynamic body had fixtures at the last push (until then, assumed so).
    bool dynamicAbout_ = true;
    std::vector<b2AABB> reach_;
    bool bodiesMayLag_ = true;
    long lagRefusals_ = 0;
};

}  // namespace hoopfall::platform
