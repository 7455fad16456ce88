/*
 * Drives a particle system through engine frames of a fixed length, or directly through Emit and
 * Simulate, and checks how many particles live, where they are and how they move. Each test builds
 * its own ParticleScene, changes the few settings it is about, runs for a while and counts. Since
 * emission is off by default there and lifetimes are long, a count equals what the test itself
 * asked for, unless it shortens the lifetime or caps the pool. The time scale is the one thing
 * shared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

namespace {

/// A scene with one particle system that emits only what a test asks for; frames of 1/8 s so
/// cycle times add up exactly.
struct ParticleScene {
    static constexpr float kFrame = 0.125f;

    // Members are built in the order they are declared: the object comes from the engine's scene
    // and the system from the object, so this order must stay.
    Engine engine;
    GameObject& object = engine.scene().CreateObject("Effect");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();

    ParticleScene() {
        // Without a rate, only bursts, Emit or a rate set by the test add particles. The
        // ten-second lifetime outlasts the runs, so none expire unless a test shortens it.
        system.SetRateOverTime(0.0f);
        system.SetStartLifetime(10.0f, 10.0f);
        system.SetStartSpeed(1.0f, 2.0f);
    }
    // Runs whole frames, rounding up: 1.0 gives eight, 0.3 gives three. The small slack keeps a
    // rounding error in the sum from adding one more frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
    }
};

}  // namespace

TEST(ParticleSystem, BurstsEmitTheirCountAtTheirTime) {
    ParticleScene s;
    s.system.SetDuration(1.0f);
    s.system.SetLooping(false);
    s.system.AddBurst(0.0f, 10);
    s.system.AddBurst(0.5f, 5);
    s.system.SetStartColor(Color(0, 1, 0));  // set after the spawn, before the first update
    s.Run(0.125f);
    EXPECT_EQ(s.system.particleCount(), 10);
    for (const Particle& p : s.system.particles()) EXPECT_EQ(p.color, Color(0, 1, 0));
    // The clock stands at 0.375 s here, short of the second burst; the next run takes it to 0.625
    // s, past it.
    s.Run(0.25f);
    EXPECT_EQ(s.system.particleCount(), 10);
    s.Run(0.25f);
    EXPECT_EQ(s.system.particleCount(), 15);
    s.Run(1.0f);
    EXPECT_EQ(s.system.particleCount(), 15);
    EXPECT_FALSE(s.system.isEmitting());
    EXPECT_TRUE(s.system.isPlaying());  // its particles still live
}

TEST(ParticleSystem, RateOverTimeEmitsEvenlyAcrossFrames) {
    ParticleScene s;
    s.system.SetRateOverTime(12.0f);  // one and a half per frame
    s.Run(1.0f);
    // Eight frames of 1.5 make 12 only if the half left over is carried to the next frame;
    // dropping it each time would give 8.
    EXPECT_EQ(s.system.particleCount(), 12);
}

TEST(ParticleSystem, LoopingRepeatsItsCycle) {
    struct Case {
        bool looping;
        int expected;
    };
    // Four cycles of three particles make 12. A fifth cycle would start at 2 s, just where the run
    // ends, and must not have fired yet.
    for (const Case c : {Case{true, 12}, Case{false, 3}}) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        ParticleScene s;
        s.system.SetDuration(0.5f);
        s.system.SetLooping(c.looping);
        s.system.AddBurst(0.0f, 3);
        s.Run(2.0f);  // cycles start at 0, 0.5, 1 and 1.5 s
        EXPECT_EQ(s.system.particleCount(), c.expected);
        EXPECT_EQ(s.system.isEmitting(), c.looping);
    }
}

TEST(ParticleSystem, StopLetsLiveParticlesFinish) {
    ParticleScene s;
    s.system.SetStartLifetime(1.0f, 1.0f);
    s.system.SetRateOverTime(8.0f);
    s.Run(2.0f);
    int live = s.system.particleCount();
    // Eight per second living one second settle at about eight; the bound leaves room for one that
    // is just expiring.
    ASSERT_GE(live, 7);
    s.system.Stop();
    EXPECT_FALSE(s.system.isEmitting());
    EXPECT_TRUE(s.system.isPlaying());
    EXPECT_EQ(s.system.particleCount(), live);
    s.Run(0.5f);
    EXPECT_GT(s.system.particleCount(), 0);
    EXPECT_LT(s.system.particleCount(), live);
    // Together with the half second before, this is 1.125 s since the stop, one frame more than
    // the longest life left.
    s.Run(0.625f);
    EXPECT_EQ(s.system.particleCount(), 0);
    EXPECT_FALSE(s.system.isPlaying());

    s.system.Play();
    s.Run(0.5f);
    EXPECT_EQ(s.system.particleCount(), 4);
}

TEST(ParticleSystem, TimeScaleZeroFreezesEverything) {
    ParticleScene s;
    s.system.SetRateOverTime(8.0f);
    s.system.SetGravityModifier(1.0f);
    s.Run(0.5f);
    // A copy, since the system's own particles are what the frozen frames might change.
    std::vector<Particle> before(s.system.particles().begin(), s.system.particles().end());
    float time = s.system.time();
    Time::SetTimeScale(0.0f);
    s.Run(1.0f);
    // The scale is static, so it is put back before the checks: a failed ASSERT leaves the test at
    // once and would keep later tests frozen.
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(s.system.particleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(s.system.time(), time);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(s.system.particles()[i].position, before[i].position);
        EXPECT_EQ(s.system.particles()[i].age, before[i].age);
    }
}

TEST(ParticleSystem, StopAndPlayReachChildSystemsOnRequest) {
    ParticleScene s;
    GameObject& child = s.engine.scene().CreateObject("Child", &s.object.transform());
    ParticleSystem& inner = child.AddComponent<ParticleSystem>();
    for (bool withChildren : {true, false}) {
        SCOPED_TRACE(withChildren ? "with children" : "alone");
        s.system.Play();
        inner.Play();
        s.system.Stop(withChildren);
        EXPECT_FALSE(s.system.isEmitting());
        EXPECT_EQ(inner.isEmitting(), !withChildren);
        // The child is stopped in both passes, so if it emits after the next line, that Play call
        // must have reached it.
        inner.Stop(false);
        s.system.Play(withChildren);
        EXPECT_TRUE(s.system.isEmitting());
        EXPECT_EQ(inner.isEmitting(), withChildren);
        s.system.Clear(withChildren);
    }
}

TEST(ParticleSystem, EachActivationPlaysFromTheStart) {
    struct Case {
        bool playOnAwake;
        int afterReactivation;
    };
    for (const Case c : {Case{true, 4}, Case{false, 0}}) {
        SCOPED_TRACE(c.playOnAwake ? "play on awake" : "stays stopped");
        ParticleScene s;
        s.system.SetPlayOnAwake(c.playOnAwake);
        s.system.AddBurst(0.0f, 4);
        s.system.SetLooping(false);
        // Started by hand so that both cases have their four particles before the object is
        // switched off. Afterwards only the play-on-awake case may fire the burst again, and the
        // count is 4 rather than 8 because deactivation dropped the old ones.
        s.system.Play();
        s.Run(0.25f);
        ASSERT_EQ(s.system.particleCount(), 4);
        // A pool recycles the effect and spawns it again.
        s.object.SetActive(false);
        EXPECT_EQ(s.system.particleCount(), 0);
        EXPECT_FALSE(s.system.isPlaying());
        s.object.SetActive(true);
        s.Run(0.25f);
        EXPECT_EQ(s.system.particleCount(), c.afterReactivation);
    }
}

TEST(ParticleSystem, GravityPullsDownInTheWorldWhateverTheTransform) {
    struct Case {
        ParticleSimulationSpace space;
        float turn;
    };
    const Case cases[] = {{ParticleSimulationSpace::Local, 0.0f},
                          {ParticleSimulationSpace::Local, 180.0f},
                          {ParticleSimulationSpace::World, 180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn);
        ParticleScene s;
        s.object.transform().SetLocalEulerAngles({0.0f, 0.0f, c.turn});
        s.system.SetSimulationSpace(c.space);
        s.system.SetStartSpeed(0.0f, 0.0f);
        s.system.SetGravityModifier(2.0f);
        s.system.Emit(1);
        s.Run(1.0f);
        Vector2 v = s.system.particles()[0].velocity;
        // In local space the velocity is stored in the object's own frame. Turned by 180 degrees
        // it reads about +19.62 there, and the world matrix brings it back to -19.62. World-space
        // velocities need no conversion.
        if (c.space == ParticleSimulationSpace::Local)
            v = s.object.transform().WorldMatrix().ApplyVector(v);
        EXPECT_NEAR(v.x, 0.0f, 1e-3f);
        // The particle starts at rest, so this is gravity alone: 9.81 times the modifier of 2 over
        // one second.
        EXPECT_NEAR(v.y, -19.62f, 1e-3f);
    }
}

TEST(ParticleSystem, ShapesPlaceAndAimParticles) {
    ParticleScene s;
    s.system.SetStartSpeed(3.0f, 3.0f);

    s.system.SetCircleShape(2.0f);
    s.system.Emit(200);
    for (const Particle& p : s.system.particles()) {
        EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.Magnitude(), 3.0f, 1e-4f);
        if (p.position.Magnitude() > 1e-3f) {  // outward from the centre
            EXPECT_GT(Vector2::Dot(p.position.Normalized(), p.velocity.Normalized()), 0.999f);
        }
    }
    // Cleared between shapes, so each loop sees only particles of the shape just set.
    s.system.Clear();

    s.system.SetConeShape(30.0f, 90.0f);
    s.system.Emit(200);
    // The cone points along 90 degrees, straight up, and spreads at most 30 degrees to either
    // side, so the upward part of a speed of 3 is at least 3 cos 30, about 2.6.
    for (const Particle& p : s.system.particles())
        EXPECT_GE(p.velocity.y, 3.0f * std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f);
    s.system.Clear();

    s.system.SetBoxShape({4.0f, 1.0f}, 0.0f);
    s.system.Emit(200);
    for (const Particle& p : s.system.particles()) {
        // The box is given by its full size and centred on the object, so a 4 by 1 box reaches 2
        // and 0.5 from the middle.
        EXPECT_LE(std::abs(p.position.x), 2.0f);
        EXPECT_LE(std::abs(p.position.y), 0.5f);
        EXPECT_NEAR(p.velocity.x, 3.0f, 1e-4f);
    }
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    ParticleScene s;
    s.system.SetMaxParticles(5);
    s.system.AddBurst(0.0f, 50);
    s.Run(0.25f);
    EXPECT_EQ(s.system.particleCount(), 5);
}

TEST(ParticleSystem, AHugeStepOfALoopingSystemEndsAndFillsThePoolAtMost) {
    // Steps as a huge time scale makes them: the time left stops changing when a cycle is taken
    // off, and the rate owed would not fit an int.
    for (float step : {1.0e4f, 1.0e9f, 3.0e38f}) {
        SCOPED_TRACE(step);
        ParticleScene s;
        s.system.SetMaxParticles(40);
        s.system.SetLooping(true);
        s.system.SetDuration(0.5f);
        s.system.SetRateOverTime(1.0e6f);
        s.system.AddBurst(0.0f, 3);
        s.system.Play();
        // Called directly, without an engine frame. At 1e9 neighbouring floats are 64 apart, so
        // taking off a 0.5 s cycle changes nothing; and even 1e4 seconds at a million per second
        // owe 1e10 particles, beyond a 32-bit int.
        s.system.Simulate(step);
        EXPECT_EQ(s.system.particleCount(), 40);
        EXPECT_TRUE(s.system.isEmitting());
        // An ordinary step afterwards shows that the huge one left the system in a state it can go
        // on from, with the pool still at its cap.
        s.system.Simulate(0.01f);
        EXPECT_EQ(s.system.particleCount(), 40);
    }
}
