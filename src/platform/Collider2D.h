#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Affine2.h"
#include "platform/Bounds2D.h"
#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/TransformFollower.h"
#include "platform/Vector2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace hoopfall::platform {

class Physics2D;
class Rigidbody2D;

/// The base of every 2D collider: a shape that collides, or senses overlaps as a trigger.
///
/// A collider attaches to the nearest Rigidbody2D on its object or its ancestors; without one it
/// gets a static body of its own. Its shape follows the object's world transform, scale and
/// mirroring included, so it collides exactly where the object is drawn. Disabling the collider
/// or deactivating its object removes it from the world and ends the trigger overlaps it has.
class Collider2D : public Component, private TransformFollower {
  public:
    ~Collider2D() override;

    /// Whether the collider only senses overlaps (OnTriggerEnter2D/Exit2D) instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    /// Switches between trigger and solid; the overlaps it had as a trigger end.
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    /// Friction coefficient against other colliders (0.4 by default).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// Mass per unit of area, which sets the body's mass unless the body's mass is set.
    float density() const { return density_; }
    void SetDensity(float density);

    /// The world-space box around the shape as the object's transform places it now.
    Bounds2D bounds() const;
    /// The body the collider is attached to, or nullptr while it is static or not in the world.
    Rigidbody2D* attachedRigidbody() const { return attached_; }

    /// Joins the world on its body (or a static body of its own).
    void OnEnable() override;
    /// Leaves the world and sends the exits of the trigger overlaps it had.
    void OnDisable() override;
    /// Drops every contact still waiting to be sent for it.
    void OnDestroy() override;

  protected:
    Collider2D() = default;

    /// Rebuilds the shape after a change of its own values (radius, size, points).
    void ShapeChanged();
    /// Adds a circle given in body space.
    void AddCircle(Vector2 center, float radius);
    /// Adds a convex polygon given in body space; too small or flat ones are skipped.
    void AddConvexPolygon(std::span<const Vector2> corners);
    /// Adds any simple polygon given in body space, split into convex pieces.
    void AddPolygon(std::span<const Vector2> corners);
    /// Adds a two-sided edge given in body space; too short ones are skipped.
    void AddEdge(Vector2 from, Vector2 to);
    /// Scratch points for building shapes, shared by all colliders.
    static std::vector<Vector2>& shapeScratch();
    /// The box around `points` moved by `offset` and then mapped by `toWorld`.
    static Bounds2D BoundsOf(std::span<const Vector2> points, Vector2 offset,
                             const Affine2& toWorld);
    /// How much `map` stretches a circle: the longer of its two axes.
    static float CircleScale(const Affine2& map);

    /// Adds the shape's fixtures, mapped from the object's local space by `toBody`.
    virtual void BuildShapes(const Affine2& toBody) = 0;
    /// The box around the shape mapped by `toWorld` (local space -> world space).
    virtual Bounds2D ShapeBounds(const Affine2& toWorld) const = 0;

  private:
    friend class Physics2D;
    friend class Rigidbody2D;

    /// Puts `shape` into the next fixture: in place when that fixture has the same kind of
    /// shape (its contacts carry on), else as a new fixture.
    void PlaceShape(const b2Shape& shape);
    /// Joins the world: attaches to the body it belongs to and builds its fixtures.
    void Attach(Physics2D& physics);
    /// Leaves its body: fixtures destroyed, own static body destroyed.
    void Detach(Physics2D& physics);
    void Reattach(Physics2D& physics);
    /// Builds the fixtures from the shape under the transform. `inPlace` reshapes the existing
    /// fixtures where it can, so contacts carry on through tweens of scale and size.
    void BuildFixtures(Physics2D& physics, bool inPlace);
    void DestroyFixtures();
    /// Its body went away under it (the body's component was destroyed or the world closed).
    void ForgetBody();
    /// Follows a moved transform: a new parent body, a teleported own body or a rebuilt shape.
    void SyncWithTransform(Physics2D& physics);
    Affine2 ToBody() const;
    /// Queues the collider for the next push into the world.
    void OnTransformMoved() override;
    /// The nearest Rigidbody2D on the object or its ancestors, looked up again only after a
    /// re-parenting or a Rigidbody2D coming or going somewhere in the scene.
    Rigidbody2D* OwningBody();

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    /// Local space -> body space, as the fixtures were last built.
    Affine2 shapeMap_{};
    std::uint64_t syncedStamp_ = 0;
    /// The turn of the object as its own body was last placed.
    Physics2D::TurnCache turn_;
    /// What the shape map of a collider on its own body depends on: the object's linear part and
    /// the body's turn, known only while the body sits exactly at the object's origin.
    struct ShapeCheck {
        Physics2D::LinearBits linear{};
        std::array<std::uint32_t, 2> turn{};  // the bits of the body's sine and cosine
        bool known = false;
        bool operator==(const ShapeCheck&) const = default;
    };
    static ShapeCheck CheckOf(const Affine2& world, const b2Body& body);
    /// Whether placing the body at `pose` would only slide it, its shape still fitting.
    bool SlidesOnly(const Affine2& world, const b2Body& body, const Physics2D::Pose& pose) const;
    /// The placement the shape was last found to fit, until the fixtures are built again.
    ShapeCheck shapeCheck_;
    /// Until this step ends, new fixtures or a retyped body may not have found their contacts.
    std::uint64_t contactsResetStep_ = 0;
    /// Pairs of the world's contact bookkeeping this collider is part of.
    int contactPairs_ = 0;
    /// No pair of this collider lies in a slot before this one.
    size_t firstPairSlot_ = 0;
    size_t shapeCursor_ = 0;
    bool reshaped_ = false;
    bool newFixtures_ = false;
    int registryIndex_ = -1;
    bool writeBackInSync_ = false;
    bool moveQueued_ = false;
    /// Its own body has not followed the transform yet (see Physics2D::Lag): it belongs at
    /// lagPose_.
    bool lagging_ = false;
    /// Box2D met the lagging body during a step, and was turned away until it is placed.
    bool lagWanted_ = false;
    /// The object moved since lagPose_ was worked out: it is worked out again once something
    /// could need it.
    bool lagStale_ = false;
    Physics2D::Pose lagPose_;
    /// Where the object's transform puts the body now (lagPose_ when that is not finite).
    Physics2D::Pose PoseNow();
    Rigidbody2D* owningBody_ = nullptr;
    std::uint64_t owningBodyParenting_ = 0;
    std::uint64_t owningBodyComponents_ = 0;
    /// The parents the owning body was looked for under (nullptr past the first few).
    static constexpr int kAncestorsKept = 8;
    std::array<const Transform*, kAncestorsKept> owningBodyAncestors_{};
    /// Whether the parents are still those of the last look-up.
    bool SameAncestors() const;
};

}  // namespace hoopfall::platform
