#pragma once

#include <box2d/b2_world_callbacks.h>

namespace hoopfall::platform {

class Physics2D;

/// Box2D's callbacks for our world: buffers contacts as they begin and end during a step,
/// filters pairs by the layers of their objects, and forgets joints Box2D removes with a body.
///
/// No game code runs here; the buffered contacts are sent after the step.
class WorldListener2D : public b2ContactListener,
                        public b2ContactFilter,
                        public b2DestructionListener {
  public:
    explicit WorldListener2D(Physics2D& physics) : physics_(physics) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Whether the layers of the two fixtures' objects collide, read when the pair is found.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

  private:
    void Record(b2Contact& contact, bool begin);

    Physics2D& physics_;
};

}  // namespace hoopfall::platform
