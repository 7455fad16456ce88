/*
 * Runs a pool of particles whose live ones are packed into the first count_ slots of particles_.
 * Update hands the frame's time to Simulate, which ages and moves the live particles, then
 * advances the emission clock through one or more cycles. EmitBetween turns a stretch of a cycle
 * into a whole number of particles, and Emit and EmitOne fill the next free slots until the pool
 * is full. DrawWorld reads the same packed slots.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/SpriteBatch.h"
#include "platform/SpriteLibrary.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace hoopfall::platform {

namespace {

constexpr Vector2 kWorldGravity{0.0f, -9.81f};
constexpr int kDefaultMaxParticles = 1000;

Vector2 Heading(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

/// A point spread evenly over a disc.
Vector2 InDisc(float radius) {
    if (radius <= 0.0f) return {};
    // The square root evens out the density: a draw of 0.25 gives half the radius, and that inner
    // disc holds a quarter of the area.
    float r = radius * std::sqrt(Random::value());
    return Heading(Random::Range(0.0f, 360.0f)) * r;
}

template <class F>
void ForSystemsUnder(Transform& t, F& f) {
    for (const auto& c : t.gameObject().components())
        if (auto* system = dynamic_cast<ParticleSystem*>(c.get())) f(*system);
    for (int i = 0; i < t.childCount(); ++i) ForSystemsUnder(t.GetChild(i), f);
}

}  // namespace

float ParticleRange::Draw() const {
    return min == max ? min : Random::Range(min, max);
}

ParticleSystem::ParticleSystem() : sprite_(SpriteLibrary::Global().Get("SoftDot")) {
    particles_.resize(kDefaultMaxParticles);
}

void ParticleSystem::SetMaxParticles(int count) {
    particles_.resize(static_cast<size_t>(std::max(count, 0)));
    // Runs after the resize because maxParticles() reads the new size; shrinking from 100 live
    // particles to 40 drops those in slots 40 and up.
    count_ = std::min(count_, maxParticles());
}

void ParticleSystem::SetCircleShape(float radius) {
    shape_ = ParticleShape::Circle;
    shapeRadius_ = radius;
}

void ParticleSystem::SetConeShape(float angleDegrees, float directionDegrees, float radius) {
    shape_ = ParticleShape::Cone;
    shapeAngle_ = angleDegrees;
    shapeDirection_ = directionDegrees;
    shapeRadius_ = radius;
}

void ParticleSystem::SetBoxShape(Vector2 size, float directionDegrees, float angleDegrees) {
    shape_ = ParticleShape::Box;
    shapeBoxSize_ = size;
    shapeDirection_ = directionDegrees;
    shapeAngle_ = angleDegrees;
}

void ParticleSystem::SetColorOverLifetime(Color startTint, Color endTint) {
    tintStart_ = startTint;
    tintEnd_ = endTint;
}

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    ForSystemsUnder(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        if (s.emitting_) return;
        s.time_ = 0.0f;
        s.emitDebt_ = 0.0f;
        s.emitting_ = true;
        s.playing_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.emitting_ = false;
        s.playing_ = s.count_ > 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        s.count_ = 0;
        s.playing_ = s.emitting_;
    });
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake_) return;
    // Each life of a pooled effect plays from the start.
    count_ = 0;
    // Play ignores a system that is already emitting, so the flag must drop first for the clock to
    // reset.
    emitting_ = false;
    Play(false);
}

void ParticleSystem::OnDisable() {
    count_ = 0;
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;

    // Most systems sit empty between bursts: their gravity in local space is not worked out.
    if (count_ > 0) {
        Vector2 gravity = kWorldGravity * gravityModifier_;
        // Undoing the object's transform here cancels the one DrawWorld applies: under a scale of
        // 2, local gravity is halved and the drawn fall still matches the world's.
        if (simulationSpace_ == ParticleSimulationSpace::Local && gravityModifier_ != 0.0f)
            gravity = transform().WorldMatrix().Inverse().ApplyVector(gravity);
        for (int i = 0; i < count_;) {
            Particle& p = particles_[static_cast<size_t>(i)];
            p.age += seconds;
            if (p.age >= p.lifetime) {
                // The last live particle fills the gap and i stays put, so the moved one is still
                // aged in this step. With 3 live and slot 0 expiring, slot 2 moves to 0.
                p = particles_[static_cast<size_t>(--count_)];
                continue;
            }
            p.velocity += gravity * seconds;
            p.position += p.velocity * seconds;
            ++i;
        }
    }

    // Emission follows the ageing loop, so new particles start at age 0 and first move in the next
    // step.
    if (emitting_) {
        float from = time_;
        float to = time_ + seconds;
        // Past a few whole cycles the pool is full of new particles anyway: skipping the rest keeps
        // a huge step (a huge time scale) from looping on a float that no longer changes.
        constexpr int kMaxCyclesPerStep = 4;
        int cycles = 0;
        while (true) {
            if (to < duration_) {
                EmitBetween(from, to);
                time_ = to;
                break;
            }
            EmitBetween(from, duration_);
            if (!looping_) {
                time_ = duration_;
                emitting_ = false;
                break;
            }
            to -= duration_;
            from = 0.0f;
            // With a duration of 1, time 0.5 and a step of 10, to starts at 10.5, is 6.5 after
            // four wraps, and fmod leaves 0.5 for the final stretch.
            if (++cycles >= kMaxCyclesPerStep) to = std::fmod(to, duration_);
        }
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::EmitBetween(float from, float to) {
    int owed = 0;
    // The stretch is half open, so a burst on the boundary between two steps fires once, not
    // twice.
    for (const ParticleBurst& b : bursts_)
        if (b.time >= from && b.time < to) owed += b.count;
    // Held to the pool's size, which is all a step can emit, so the count always fits an int.
    emitDebt_ =
        std::min(emitDebt_ + rateOverTime_ * (to - from), static_cast<float>(maxParticles()));
    // The whole part is emitted and the fraction carried over: at 10 per second and steps of 0.03
    // s, the debt reaches 1.2 on the fourth step, emits one and keeps 0.2.
    int fromRate = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(fromRate);
    Emit(owed + fromRate);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || count_ >= maxParticles()) return;
    const Affine2& world = transform().WorldMatrix();
    for (int i = 0; i < count && count_ < maxParticles(); ++i) EmitOne(world);
    // A direct Emit marks a stopped system as playing too, until its particles die.
    if (count_ > 0) playing_ = true;
}

void ParticleSystem::EmitOne(const Affine2& world) {
    Vector2 position;
    Vector2 heading;
    switch (shape_) {
        case ParticleShape::Circle:
            position = InDisc(shapeRadius_);
            // The centre has no direction to head away from, as with a radius of 0, so a random
            // one is drawn.
            heading = position.SqrMagnitude() > 1e-12f ? position.Normalized()
                                                       : Heading(Random::Range(0.0f, 360.0f));
            break;
        case ParticleShape::Cone:
            position = InDisc(shapeRadius_);
            heading = Heading(shapeDirection_ + Random::Range(-shapeAngle_, shapeAngle_));
            break;
        case ParticleShape::Box:
            position = {Random::Range(-0.5f, 0.5f) * shapeBoxSize_.x,
                        Random::Range(-0.5f, 0.5f) * shapeBoxSize_.y};
            heading = Heading(shapeDirection_ + Random::Range(-shapeAngle_, shapeAngle_));
            break;
    }
    float speed = startSpeed_.Draw();
    Particle& p = particles_[static_cast<size_t>(count_++)];
    if (simulationSpace_ == ParticleSimulationSpace::World) {
        p.position = world.Apply(position);
        // Normalizing after the transform lets the object's turn steer the particle while its
        // scale leaves the speed alone.
        p.velocity = world.ApplyVector(heading).Normalized() * speed;
    } else {
        p.position = position;
        p.velocity = heading * speed;
    }
    p.age = 0.0f;
    // The floor keeps DrawWorld from dividing by zero.
    p.lifetime = std::max(startLifetime_.Draw(), 1e-4f);
    p.size = startSize_.Draw();
    p.color = startColor_;
}

void ParticleSystem::DrawWorld(SpriteBatch& batch) const {
    if (count_ == 0 || !sprite_ || !sprite_->texture) return;
    const Sprite& s = *sprite_;
    float tw = static_cast<float>(s.texture->width());
    float th = static_cast<float>(s.texture->height());
    UvRect uv{s.x / tw, s.y / th, (s.x + s.width) / tw, (s.y + s.height) / th};
    // World particles are already in world coordinates, so they get no further transform.
    Affine2 model =
        simulationSpace_ == ParticleSimulationSpace::Local ? transform().WorldMatrix() : Affine2{};
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        float t = p.age / p.lifetime;
        Color color = p.color.Tint(Color::Lerp(tintStart_, tintEnd_, t));
        if (color.a <= 0.0f) continue;
        // A size of 2 shrinking to 0 gives a half of 0.5 at mid-life, a square 1 unit wide.
        float half = 0.5f * p.size * Mathf::Lerp(1.0f, sizeEnd_, t);
        batch.AddRect(s.texture.get(), model, p.position - Vector2{half, half},
                      p.position + Vector2{half, half}, uv, color);
    }
}

}  // namespace hoopfall::platform
