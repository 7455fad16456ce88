/*
 * Gives the physics tests a small world to build in and a record of what touched what. A test
 * creates objects through the scene helpers, adds a log to the one it watches, advances time with
 * Steps and then reads positions or logged events. The helpers return references to objects that
 * the engine's scene creates, so these must not be used after the test scene is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"

namespace hoopfall::platform::testing {

/// Writes down every contact callback its object receives, in order.
struct ContactLog : Component {
    std::vector<std::string> events;
    // Holds solid hits only, so its indices differ from those of events: after a trigger entry and
    // a hit, the hit is events[1] but collisions[0].
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("enter:" + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        events.push_back("exit:" + other.gameObject().name());
    }
    void OnCollisionEnter2D(const Collision2D& collision) override {
        events.push_back("hit:" + collision.collider->gameObject().name());
        collisions.push_back(collision);
    }
};

/// A headless engine with a physics world, stepped one fixed step per frame.
struct PhysicsTestScene {
    Engine engine;
    // Must stay declared after engine: it is constructed from the engine's scene and is destroyed
    // before it.
    Physics2D physics{engine.scene()};

    PhysicsTestScene() { engine.AddSystem(physics); }

    GameObject& Object(std::string name, Vector2 position, Transform* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(std::move(name), parent);
        // The position is local, so with a parent it is relative: (0, 0) under a parent at (0, 5)
        // lies at (0, 5) in the world.
        o.transform().SetLocalPosition(position);
        return o;
    }
    /// A dynamic ball: circle collider and body.
    Rigidbody2D& Ball(std::string name, Vector2 position, float radius = 0.25f) {
        GameObject& o = Object(std::move(name), position);
        o.AddComponent<CircleCollider2D>(radius);
        return o.AddComponent<Rigidbody2D>();
    }
    /// A static box, solid or a trigger.
    BoxCollider2D& Box(std::string name, Vector2 position, Vector2 size, bool trigger = false,
                       Transform* parent = nullptr) {
        auto& box = Object(std::move(name), position, parent).AddComponent<BoxCollider2D>(size);
        box.SetTrigger(trigger);
        return box;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(Time::fixedDeltaTime());
    }
};

}  // namespace hoopfall::platform::testing
