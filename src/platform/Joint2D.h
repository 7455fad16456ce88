#pragma once

#include "platform/Component.h"
#include "platform/Vector2.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace hoopfall::platform {

class Physics2D;
class Rigidbody2D;

/// The base of the joints that tie the Rigidbody2D on their object to another body or to the
/// world.
///
/// The joint exists while the component is live: disabling it (or its object) removes the
/// Box2D joint, enabling it builds a new one from the bodies' poses at that moment. On a
/// mirrored object the anchors are mirrored with it.
class Joint2D : public Component {
  public:
    ~Joint2D() override;

    /// The other body, or nullptr for a fixed point of the world.
    Rigidbody2D* connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody2D* body);
    /// The joint's point in this object's local space.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    /// The joint's point in the connected body's local space, or in world space without one.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    /// When true (the default) the connected anchor is placed on `anchor` each time the joint is
    /// built, so the bodies are held where they are.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two joined bodies still collide with each other (false by default).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    /// Builds the Box2D joint from the bodies' poses now.
    void OnEnable() override;
    /// Warns when the object has no Rigidbody2D for the joint to hold.
    void Start() override;
    /// Removes the Box2D joint.
    void OnDisable() override;
    /// Removes the Box2D joint.
    void OnDestroy() override;

  protected:
    Joint2D() = default;

    /// Builds the Box2D joint between `connected` (body A) and `own` (body B), whose anchors are
    /// at `connectedAnchor` and `ownAnchor` in world space. `mirrored`: the object is drawn
    /// mirrored, so angles run the other way.
    virtual b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own,
                                 const b2Vec2& connectedAnchor, const b2Vec2& ownAnchor,
                                 bool mirrored) = 0;
    /// The live Box2D joint, or nullptr.
    b2Joint* joint() const { return joint_; }
    /// Whether the live joint was built mirrored.
    bool mirrored() const { return mirrored_; }
    /// Builds the joint again (if live) after a change it cannot take in place.
    void Rebuild();

  private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class WorldListener2D;

    void Create();
    void Destroy();

    Rigidbody2D* connectedBody_ = nullptr;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool mirrored_ = false;
    b2Joint* joint_ = nullptr;
    int registryIndex_ = -1;
};

}  // namespace hoopfall::platform
