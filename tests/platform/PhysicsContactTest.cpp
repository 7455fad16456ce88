/*
 * Checks which contact callbacks are sent, to whom, in what order and how often. Most tests put a
 * ContactLog on one or both sides; it records each callback as text such as "enter:Sensor",
 * "exit:Sensor" or "hit:Wall", and the tests compare the whole list, so a repeated or missing
 * event shows up. An overlap must give one enter and one exit even when a collider is rebuilt, its
 * body changes type or a side leaves the world. PickUp goes further and deactivates or destroys
 * objects from inside a callback, while contacts are still being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PhysicsTestScene.h"

using namespace hoopfall::platform;
using hoopfall::platform::testing::ContactLog;
using hoopfall::platform::testing::PhysicsTestScene;
using Events = std::vector<std::string>;

TEST(PhysicsContact, BallFallingThroughASensorEntersThenExits) {
    PhysicsTestScene s;
    BoxCollider2D& sensor = s.Box("Sensor", {0, 0}, {2.0f, 0.5f}, true);
    auto& sensorLog = sensor.gameObject().AddComponent<ContactLog>();
    Rigidbody2D& ball = s.Ball("Ball", {0, 2});
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();

    s.Steps(30);
    // The ball touches the sensor's top when its centre is near y = 0.5, after about 28 steps. At
    // step 30 it is near 0.18 and still inside, and by step 100 it is far below.
    EXPECT_EQ(ballLog.events, Events{"enter:Sensor"});
    s.Steps(70);
    EXPECT_EQ(ballLog.events, (Events{"enter:Sensor", "exit:Sensor"}));
    EXPECT_EQ(sensorLog.events, (Events{"enter:Ball", "exit:Ball"}));
    EXPECT_LT(ball.position().y, -5.0f) << "a trigger does not stop the ball";
}

TEST(PhysicsContact, CallbacksReachTheBodysObjectToo) {
    PhysicsTestScene s;
    s.Box("Sensor", {0, 0}, {2.0f, 2.0f}, true);
    GameObject& ball = s.Object("Ball", {0, 0});
    auto& body = ball.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& bodyLog = ball.AddComponent<ContactLog>();
    // The collider sits on a child while the body is on the parent, so the two logs are on
    // different objects and each must get the event once.
    GameObject& shape = s.Object("Shape", {0, 0}, &ball.transform());
    shape.AddComponent<CircleCollider2D>(0.25f);
    auto& shapeLog = shape.AddComponent<ContactLog>();
    s.Steps(2);
    EXPECT_EQ(shapeLog.events, Events{"enter:Sensor"});
    EXPECT_EQ(bodyLog.events, Events{"enter:Sensor"});
}

TEST(PhysicsContact, LeavingTheWorldWhileInsideEndsTheOverlapAtOnce) {
    struct Parts {
        BoxCollider2D& sensor;
        Rigidbody2D& ball;
    };
    struct Case {
        const char* name;
        void (*leave)(Parts&);
        void (*back)(Parts&);
        // These lists hold the whole log right after the side has left, including the first enter.
        Events ballAfter;
        Events sensorAfter;
    };
    // A disabled collider or body leaves its object active, so both sides hear the exit. A
    // deactivated object's own log gets none, and only the side that remains is told.
    const Case cases[] = {
        {"sensor collider disabled",
         [](Parts& p) { p.sensor.SetEnabled(false); },
         [](Parts& p) { p.sensor.SetEnabled(true); },
         {"enter:Sensor", "exit:Sensor"},
         {"enter:Ball", "exit:Ball"}},
        {"sensor object deactivated",
         [](Parts& p) { p.sensor.gameObject().SetActive(false); },
         [](Parts& p) { p.sensor.gameObject().SetActive(true); },
         {"enter:Sensor", "exit:Sensor"},
         {"enter:Ball"}},
        {"ball object deactivated",
         [](Parts& p) { p.ball.gameObject().SetActive(false); },
         [](Parts& p) { p.ball.gameObject().SetActive(true); },
         {"enter:Sensor"},
         {"enter:Ball", "exit:Ball"}},
        {"ball body disabled",
         [](Parts& p) { p.ball.SetEnabled(false); },
         [](Parts& p) { p.ball.SetEnabled(true); },
         {"enter:Sensor", "exit:Sensor"},
         {"enter:Ball", "exit:Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        Parts parts{s.Box("Sensor", {0, 0}, {2.0f, 2.0f}, true), s.Ball("Ball", {0, 0})};
        parts.ball.SetGravityScale(0.0f);
        auto& sensorLog = parts.sensor.gameObject().AddComponent<ContactLog>();
        auto& ballLog = parts.ball.gameObject().AddComponent<ContactLog>();
        s.Steps(1);
        // Stops here if the overlap did not open, since the later checks would then mean nothing.
        ASSERT_EQ(ballLog.events, Events{"enter:Sensor"});

        c.leave(parts);
        // No step runs between leaving and this check, so the exit has to come from the leaving
        // call itself.
        EXPECT_EQ(ballLog.events, c.ballAfter) << "sent before any further step";
        EXPECT_EQ(sensorLog.events, c.sensorAfter);
        s.Steps(3);
        EXPECT_EQ(ballLog.events, c.ballAfter) << "nothing more while out of the world";

        c.back(parts);
        s.Steps(1);
        // Only the last event is compared, because the logs differ from case to case by now.
        EXPECT_EQ(ballLog.events.back(), "enter:Sensor") << "a new overlap enters again";
        EXPECT_EQ(sensorLog.events.back(), "enter:Ball");
    }
}

TEST(PhysicsContact, RebuildingOrRetypingAnOverlapDoesNotRepeatIt) {
    struct Case {
        const char* name;
        void (*change)(BoxCollider2D& sensor, Rigidbody2D& ball, int step);
    };
    const Case cases[] = {
        {"sensor resized every step",
         [](BoxCollider2D& sensor, Rigidbody2D&, int step) {
             // The width grows from 2.00 to 2.09 over the ten steps, so the shape changes each
             // time while the ball stays well inside.
             sensor.SetSize({2.0f + 0.01f * step, 2.0f});
         }},
        {"sensor rescaled every step",
         [](BoxCollider2D& sensor, Rigidbody2D&, int step) {
             sensor.transform().SetLocalScale({1.0f + 0.01f * step, 1.0f, 1.0f});
         }},
        {"sensor body retyped",
         [](BoxCollider2D& sensor, Rigidbody2D&, int step) {
             auto* body = sensor.GetComponent<Rigidbody2D>();
             if (!body) {
                 // On step 0 the sensor has no body, so adding one moves its collider to a new
                 // body while the ball is about to overlap it.
                 body = &sensor.gameObject().AddComponent<Rigidbody2D>();
                 // Without this the sensor would fall away from the ball whenever its body is
                 // dynamic.
                 body->SetGravityScale(0.0f);
             }
             // Flips the type on steps 0, 3, 6 and 9, with steps in between where nothing changes.
             if (step % 3 == 0) body->SetKinematic(!body->isKinematic());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        BoxCollider2D& sensor = s.Box("Sensor", {0, 0}, {2.0f, 2.0f}, true);
        Rigidbody2D& ball = s.Ball("Ball", {0, 0});
        ball.SetGravityScale(0.0f);
        auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
        for (int step = 0; step < 10; ++step) {
            c.change(sensor, ball, step);
            s.Steps(1);
        }
        EXPECT_EQ(ballLog.events, Events{"enter:Sensor"});
        // 20 steps at speed 10 carry the ball 4 units, well past the sensor's edge near x = 1.
        ball.SetVelocity({10.0f, 0.0f});
        s.Steps(20);
        EXPECT_EQ(ballLog.events, (Events{"enter:Sensor", "exit:Sensor"})) << "still leaves once";
    }
}

TEST(PhysicsContact, OverlapThatBox2DDropsWithoutAnEndStillExits) {
    struct Case {
        const char* name;
        void (*drop)(BoxCollider2D& sensor, Rigidbody2D& ball);
    };
    // Each change makes Box2D forget the contact silently, and the ball is gone before it
    // could find it again.
    const Case cases[] = {
        {"ball retyped and moved away",
         [](BoxCollider2D&, Rigidbody2D& ball) {
             ball.SetKinematic(true);
             ball.transform().SetLocalPosition({10, 0, 0});
         }},
        {"sensor moved onto a new body, ball moved away",
         [](BoxCollider2D& sensor, Rigidbody2D& ball) {
             // The sensor's collider had no body of its own before. Adding one gives it a new home
             // in the world, and the old contact does not come along.
             sensor.gameObject().AddComponent<Rigidbody2D>().SetKinematic(true);
             ball.transform().SetLocalPosition({10, 0, 0});
         }},
        {"ball retyped to kinematic inside a static sensor",
         [](BoxCollider2D&, Rigidbody2D& ball) { ball.SetKinematic(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsTestScene s;
        BoxCollider2D& sensor = s.Box("Sensor", {0, 0}, {2.0f, 2.0f}, true);
        Rigidbody2D& ball = s.Ball("Ball", {0, 0});
        ball.SetGravityScale(0.0f);
        auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
        s.Steps(1);
        c.drop(sensor, ball);
        // In the last case the ball never moves out of the sensor. Box2D makes no contact between
        // a kinematic and a static body, so the overlap counts as ended all the same.
        s.Steps(3);
        EXPECT_EQ(ballLog.events, (Events{"enter:Sensor", "exit:Sensor"}));
    }
}

TEST(PhysicsContact, BallsSharingASensorLeaveItEachOnTheirOwn) {
    // One sensor with many balls in it: whatever ends the overlap of one ball, silently or not,
    // ends its pair alone, and every other ball's exit comes when that ball leaves.
    PhysicsTestScene s;
    BoxCollider2D& sensor = s.Box("Sensor", {0, 0}, {4.0f, 4.0f}, true);
    auto& sensorLog = sensor.gameObject().AddComponent<ContactLog>();
    std::vector<Rigidbody2D*> balls;
    // The centres run from -1.5 to 1.5 in steps of 0.6. With radius 0.2 the balls neither touch
    // one another nor reach the sensor's edge at 2.
    for (int i = 0; i < 6; ++i) {
        balls.push_back(
            &s.Ball("Ball" + std::to_string(i), {-1.5f + 0.6f * static_cast<float>(i), 0}, 0.2f));
        balls.back()->SetGravityScale(0.0f);
    }
    s.Steps(1);
    ASSERT_EQ(sensorLog.events.size(), 6u);
    // Drops the six enters, whose order is not tested, so that the lists below hold exits alone.
    sensorLog.events.clear();

    // Taken out of creation order, so the list shows that each exit follows its own call.
    balls[4]->SetSimulated(false);
    balls[1]->SetSimulated(false);
    EXPECT_EQ(sensorLog.events, (Events{"exit:Ball4", "exit:Ball1"})) << "leaving the world";
    // Box2D drops the contact without an end; the ball is gone before it could find it again.
    balls[2]->SetKinematic(true);
    balls[2]->transform().SetLocalPosition({10, 0, 0});
    s.Steps(3);
    EXPECT_EQ(sensorLog.events, (Events{"exit:Ball4", "exit:Ball1", "exit:Ball2"}));
    // 30 steps at speed 10 move the ball 6 units down, past the sensor's lower edge at -2.
    balls[5]->SetVelocity({0, -10});
    s.Steps(30);
    EXPECT_EQ(sensorLog.events, (Events{"exit:Ball4", "exit:Ball1", "exit:Ball2", "exit:Ball5"}))
        << "balls 0 and 3 are still inside";
    // This ball was not moved while it was out, so it comes back inside the sensor.
    balls[1]->SetSimulated(true);
    s.Steps(2);
    EXPECT_EQ(sensorLog.events.back(), "enter:Ball1") << "a ball back in the world enters again";
}

TEST(PhysicsContact, CollisionNormalPointsFromTheOtherColliderTowardsTheReceiver) {
    PhysicsTestScene s;
    // Has to follow the scene's construction, which sets gravity back to its default.
    Physics2D::SetGravity({});
    BoxCollider2D& wall = s.Box("Wall", {3, 0}, {1.0f, 4.0f});
    auto& wallLog = wall.gameObject().AddComponent<ContactLog>();
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    ball.SetVelocity({5.0f, 0.0f});
    // The wall's face is at x = 2.5, so the ball touches it at x = 2.25 after about 23 steps. The
    // rest of the 40 would expose repeated enters.
    s.Steps(40);

    ASSERT_EQ(ballLog.events, Events{"hit:Wall"})
        << "one enter, though the ball stays against the wall";
    const Collision2D& hit = ballLog.collisions[0];
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_EQ(hit.otherCollider, ball.GetComponent<Collider2D>());
    // The contacts are read by index below, so there has to be at least one.
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.contacts[0].point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 1e-3f);
    // Other minus own velocity: 0 - 5 = -5 for the ball. The wall gets the opposite sign, as it
    // does for the normal.
    EXPECT_NEAR(hit.relativeVelocity.x, -5.0f, 1e-3f) << "the wall's velocity seen from the ball";

    ASSERT_EQ(wallLog.events, Events{"hit:Ball"});
    EXPECT_NEAR(wallLog.collisions[0].contacts[0].normal.x, 1.0f, 1e-4f);
    EXPECT_NEAR(wallLog.collisions[0].relativeVelocity.x, 5.0f, 1e-3f);
    EXPECT_LT(ball.position().x, 2.5f) << "a solid wall stops the ball";
}

namespace {

// Takes an object out of play as soon as it is touched, like a pick-up: the other side's
// group, or its own object.
struct PickUp : Component {
    bool destroy = false;
    // Takes precedence over the other side's group when the target is chosen.
    bool takeSelf = false;
    // Moves the taking of triggers from enter to exit. Solid contacts ignore this flag and take on
    // enter.
    bool onExit = false;
    int picked = 0;
    void Take(Collider2D& other) {
        // Counted first, because with takeSelf and destroy this component is gone once the object
        // is destroyed. Nothing after that may touch a member.
        ++picked;
        // A collider with a parent stands for its whole group, so the parent is taken. One without
        // a parent is taken by itself.
        GameObject& taken = takeSelf                     ? gameObject()
                            : other.transform().parent() ? *other.gameObject().parentObject()
                                                         : other.gameObject();
        if (destroy)
            taken.scene().DestroyImmediate(taken);
        else
            taken.SetActive(false);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!onExit) Take(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (onExit) Take(other);
    }
    void OnCollisionEnter2D(const Collision2D& collision) override { Take(*collision.collider); }
};

}  // namespace

TEST(PhysicsContact, HandlersMayTakeObjectsAwayDuringDispatch) {
    for (bool destroy : {false, true}) {
        for (bool trigger : {true, false}) {
            SCOPED_TRACE(std::string(destroy ? "destroyed" : "deactivated") +
                         (trigger ? ", triggers" : ", solids"));
            PhysicsTestScene s;
            // Two pieces under one group, both met in the same step: the first contact takes the
            // whole group, so the second one must not be delivered.
            GameObject& group = s.Object("Group", {0, 0});
            for (const char* name : {"PieceA", "PieceB"}) {
                BoxCollider2D& piece =
                    s.Box(name, {0, 0}, {1.0f, 0.2f}, trigger, &group.transform());
                piece.gameObject().AddComponent<ContactLog>();
            }
            Rigidbody2D& ball = s.Ball("Ball", {0, 1});
            // The log comes first: a delivery stops once one of its colliders has left.
            auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
            auto& pickUp = ball.gameObject().AddComponent<PickUp>();
            pickUp.destroy = destroy;
            s.Steps(40);

            // Both pieces lie in the same place, so a second delivery after the group has gone
            // would make this 2.
            EXPECT_EQ(pickUp.picked, 1);
            ASSERT_FALSE(ballLog.events.empty());
            EXPECT_EQ(ballLog.events.size(), trigger ? 2u : 1u)
                << "an enter, and the exit of a trigger";
            if (trigger) {
                // Either piece may be met first. Cutting off the six characters of "enter:" leaves
                // its name, and the exit must carry the same one.
                EXPECT_EQ(ballLog.events[1], "exit:" + ballLog.events[0].substr(6));
            }
            // Free fall alone would reach about -2.2. The looser bound leaves room for the speed a
            // solid piece takes from the ball before it goes.
            EXPECT_LT(ball.position().y, -0.3f) << "nothing left to stop the ball";
        }
    }
}

TEST(PhysicsContact, HandlersMayTakeTheirOwnObjectAwayDuringDispatch) {
    for (bool destroy : {false, true}) {
        for (bool trigger : {true, false}) {
            SCOPED_TRACE(std::string(destroy ? "destroyed" : "deactivated") +
                         (trigger ? ", triggers" : ", solids"));
            PhysicsTestScene s;
            std::vector<PickUp*> pieces;
            for (const char* name : {"PieceA", "PieceB"}) {
                BoxCollider2D& piece = s.Box(name, {0, 0}, {1.0f, 0.2f}, trigger);
                auto& pickUp = piece.gameObject().AddComponent<PickUp>();
                pickUp.takeSelf = true;
                pickUp.destroy = destroy;
                // Walked after its object went away, this log would be read from freed memory.
                piece.gameObject().AddComponent<ContactLog>();
                pieces.push_back(&pickUp);
            }
            Rigidbody2D& ball = s.Ball("Ball", {0, 1});
            s.Steps(40);
            // Destroyed pieces leave these pointers dangling, so the counts can be read only when
            // the pieces were merely deactivated. Each piece removes itself alone, so both must
            // have had their contact.
            if (!destroy) {
                for (PickUp* p : pieces) EXPECT_EQ(p->picked, 1);
            }
            EXPECT_LT(ball.position().y, -0.3f);
        }
    }
}

TEST(PhysicsContact, ExitHandlerMayDestroyTheOtherSide) {
    // Box2D orders two boxes by creation, so each side gets to go first once.
    for (bool fallerFirst : {true, false}) {
        SCOPED_TRACE(fallerFirst);
        PhysicsTestScene s;
        auto makeFaller = [&] {
            GameObject& faller = s.Object("Faller", {0, 2});
            faller.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
            faller.AddComponent<Rigidbody2D>();
            auto& pickUp = faller.AddComponent<PickUp>();
            // Acts when the faller leaves the sensor, and destroys the sensor while its own exit
            // may still be waiting to be delivered.
            pickUp.destroy = pickUp.onExit = true;
            return &pickUp;
        };
        PickUp* pickUp = fallerFirst ? makeFaller() : nullptr;
        s.Box("Sensor", {0, 0}, {2.0f, 0.5f}, true).gameObject().AddComponent<ContactLog>();
        if (!fallerFirst) pickUp = makeFaller();
        s.Steps(100);
        // The faller itself survives, so its pointer is still valid here.
        EXPECT_EQ(pickUp->picked, 1);
        EXPECT_EQ(s.engine.scene().FindObject("Sensor"), nullptr);
    }
}

TEST(PhysicsContact, IgnoredLayersPassThroughEachOther) {
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored);
        PhysicsTestScene s;
        BoxCollider2D& floor = s.Box("Floor", {0, 0}, {4.0f, 0.5f});
        floor.gameObject().SetLayer(9);
        Rigidbody2D& ball = s.Ball("Ball", {0, 1});
        ball.gameObject().SetLayer(8);
        s.Steps(5);
        // Set after five steps, with the ball still in the air near y = 0.94, so the rule must
        // work for bodies already in the world.
        Physics2D::IgnoreLayerCollision(8, 9, ignored);
        // The layers are asked for in reverse order, since the rule holds for the pair whichever
        // comes first.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), ignored);
        s.Steps(50);
        if (ignored) {
            EXPECT_LT(ball.position().y, -1.0f);
        } else {
            // The floor's top is at 0.25 and the ball's radius adds another 0.25.
            EXPECT_NEAR(ball.position().y, 0.5f, 0.03f);
        }
    }
}
