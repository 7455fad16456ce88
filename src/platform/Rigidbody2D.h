#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/TransformFollower.h"
#include "platform/Vector2.h"

class b2Body;

namespace hoopfall::platform {

class Collider2D;
class Physics2D;

/// How a body moves: by forces and contacts, only where code puts it, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce and AddTorque apply their amount: over the next step, or as an instant kick.
enum class ForceMode2D { Force, Impulse };

/// A body of the 2D world (a Box2D body) that moves its object.
///
/// The colliders on its object and its descendants make up its shape. Dynamic bodies write their
/// position and z angle back into the transform after every step; moving the transform from code
/// teleports the body before the next step. Angles are in degrees at this interface.
class Rigidbody2D : public Component, private TransformFollower {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    /// Grows whenever a Rigidbody2D is made or destroyed, so colliders know to look again.
    static std::uint64_t componentEpoch() { return componentEpoch_; }

    /// Linear velocity in world units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplier of the global gravity for this body.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// The body's mass: the one set with SetMass, else what its colliders' densities give.
    float mass() const;
    /// Overrides the density-based mass (inertia follows); 0 or less goes back to densities.
    void SetMass(float mass);
    /// Whether the body moves only where code puts it (or by the velocity code gives it).
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// Makes the body kinematic (true) or dynamic (false).
    void SetKinematic(bool kinematic);
    /// Dynamic (the default), kinematic or static.
    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Changes the kind of body; a body made kinematic or static stops moving.
    void SetBodyType(RigidbodyType2D type);
    /// Linear damping: the share of velocity lost per second, roughly.
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    /// Angular damping (0.05 by default).
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Whether the body is kept from turning, whatever hits it.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// Whether the body takes part in the simulation (true by default).
    bool simulated() const { return simulated_; }
    /// Takes the body out of the simulation (false) or back in; its trigger overlaps end.
    void SetSimulated(bool simulated);

    /// The body's position in the world.
    Vector2 position() const;
    /// The body's angle in degrees.
    float rotation() const;

    /// Applies `force` at the centre of mass: over the next step, or at once as an impulse.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Applies a torque (or an angular impulse) in Box2D's units, counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Joins the simulation where the object stands.
    void OnEnable() override;
    /// Leaves the simulation; the trigger overlaps of its colliders end.
    void OnDisable() override;
    /// Removes the Box2D body, with the joints that held it.
    void OnDestroy() override;

  private:
    friend class Collider2D;
    friend class Joint2D;
    friend class Physics2D;

    /// Creates the Box2D body (once) and gathers the colliders below it that belong to it.
    void EnsureBody();
    void DestroyBody();
    void UpdateSimulated();
    /// Mass from the fixtures, or the overriding mass with the fixtures' inertia scaled to it.
    void ApplyMass();
    /// Teleports the body to the transform if the transform moved since the last sync.
    void PushPose();
    /// Writes a body that moved during the step into its transform.
    void WriteBackPose();
    void RecordSyncedPose();
    /// Queues the body for the next push into the world.
    void OnTransformMoved() override;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 0.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint64_t syncedStamp_ = 0;
    Vector2 syncedPosition_;
    float syncedAngle_ = 0.0f;
    int registryIndex_ = -1;
    bool moveQueued_ = false;
    static inline std::uint64_t componentEpoch_ = 1;
};

}  // namespace hoopfall::platform
