#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/Affine2.h"
#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "platform/WorldDrawable.h"

namespace hoopfall::platform {

/// Where particles live once emitted.
enum class ParticleSimulationSpace {
    /// In the system's own space: they move, turn and scale with its object.
    Local,
    /// In the world: once out, they stay where they were emitted whatever the object does.
    World,
};

/// The area particles start from and the way they head.
enum class ParticleShape {
    /// Anywhere in a disc of `shapeRadius`, heading away from its centre.
    Circle,
    /// Anywhere in a disc of `shapeRadius`, heading along `shapeDirection` give or take
    /// `shapeAngle` degrees.
    Cone,
    /// Anywhere in a box of `shapeBoxSize`, heading like the cone.
    Box,
};

/// A value drawn between two bounds for each particle (equal bounds: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    /// A draw from the game's random generator (none when both bounds are equal).
    float Draw() const;
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// One live particle.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

/// A small CPU particle system: emits sprites from a shape at a rate and in bursts, moves them
/// under gravity and fades or shrinks them over their lifetime.
///
/// It advances in its own Update on scaled time (a time scale of 0 freezes it) and draws through
/// the renderer like a sprite. Particles live in an array of `maxParticles` made when that is
/// set, so a playing system allocates nothing. Random draws come from the game's generator.
class ParticleSystem : public WorldDrawable {
  public:
    ParticleSystem();

    /// Length of one emission cycle in seconds.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.001f ? seconds : 0.001f; }
    /// A looping system starts a new cycle at the end of each one; otherwise it stops emitting.
    bool looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    /// Plays from the start whenever the component becomes live (also when a pool spawns it).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    int maxParticles() const { return static_cast<int>(particles_.size()); }
    /// Resizes the particle array (a heap allocation: set it while building, not in play).
    void SetMaxParticles(int count);

    ParticleRange startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float min, float max) { startLifetime_ = {min, max}; }
    /// World units per second along the particle's heading.
    ParticleRange startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float min, float max) { startSpeed_ = {min, max}; }
    /// Width and height of the particle in world units.
    ParticleRange startSize() const { return startSize_; }
    void SetStartSize(float min, float max) { startSize_ = {min, max}; }
    /// Colour of the particles emitted from now on (those already out keep theirs).
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    /// Multiplies the world's gravity (0, -9.81) for these particles; 0 is weightless.
    float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
    ParticleSimulationSpace simulationSpace() const { return simulationSpace_; }
    void SetSimulationSpace(ParticleSimulationSpace space) { simulationSpace_ = space; }

    /// Particles per second while emitting.
    float rateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float rate) { rateOverTime_ = rate; }
    /// Emits `count` particles when a cycle reaches `time` (within [0, duration)).
    void AddBurst(float time, int count) { bursts_.push_back({time, count}); }
    void ClearBursts() { bursts_.clear(); }
    const std::vector<ParticleBurst>& bursts() const { return bursts_; }

    ParticleShape shape() const { return shape_; }
    float shapeRadius() const { return shapeRadius_; }
    /// Spread either side of the heading, in degrees (cone and box).
    float shapeAngle() const { return shapeAngle_; }
    /// Heading in degrees, counter-clockwise from +x (90 is up).
    float shapeDirection() const { return shapeDirection_; }
    Vector2 shapeBoxSize() const { return shapeBoxSize_; }
    void SetCircleShape(float radius);
    void SetConeShape(float angleDegrees, float directionDegrees, float radius = 0.0f);
    void SetBoxShape(Vector2 size, float directionDegrees = 90.0f, float angleDegrees = 0.0f);

    /// Tint over each particle's life, from `startTint` when born to `endTint` when it dies,
    /// multiplied into its start colour (white to white-with-alpha-0 fades it out).
    void SetColorOverLifetime(Color startTint, Color endTint);
    Color colorOverLifetimeStart() const { return tintStart_; }
    Color colorOverLifetimeEnd() const { return tintEnd_; }
    /// Size over each particle's life: from its start size to `endMultiplier` times it.
    void SetSizeOverLifetime(float endMultiplier) { sizeEnd_ = endMultiplier; }
    float sizeOverLifetimeEnd() const { return sizeEnd_; }

    /// The picture of every particle (the built-in "SoftDot" by default); nullptr draws nothing.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    /// Starts emitting from the beginning of a cycle (a system still emitting goes on as it is).
    void Play(bool withChildren = true);
    /// Stops emitting; the particles already out live out their life.
    void Stop(bool withChildren = true);
    /// Removes every live particle at once.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whatever the state.
    void Emit(int count);
    /// Advances the system by `seconds` of its own time (Update does it with scaled time).
    void Simulate(float seconds);

    /// From Play until it has stopped emitting and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    /// The live particles, in the system's simulation space.
    std::span<const Particle> particles() const {
        return {particles_.data(), static_cast<size_t>(count_)};
    }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DrawWorld(SpriteBatch& batch) const override;

  private:
    template <class F>
    void ForSystems(bool withChildren, F&& f);
    /// Emits what the cycle owes between `from` and `to` seconds into it.
    void EmitBetween(float from, float to);
    void EmitOne(const Affine2& world);

    float duration_ = 5.0f;
    bool looping_ = true;
    bool playOnAwake_ = true;
    ParticleRange startLifetime_{5.0f, 5.0f};
    ParticleRange startSpeed_{5.0f, 5.0f};
    ParticleRange startSize_{1.0f, 1.0f};
    Color startColor_ = Color::White();
    float gravityModifier_ = 0.0f;
    ParticleSimulationSpace simulationSpace_ = ParticleSimulationSpace::Local;
    float rateOverTime_ = 10.0f;
    std::vector<ParticleBurst> bursts_;
    ParticleShape shape_ = ParticleShape::Cone;
    float shapeRadius_ = 0.0f;
    float shapeAngle_ = 25.0f;
    float shapeDirection_ = 90.0f;
    Vector2 shapeBoxSize_{1.0f, 1.0f};
    Color tintStart_ = Color::White();
    Color tintEnd_ = Color::White();
    float sizeEnd_ = 1.0f;
    std::shared_ptr<Sprite> sprite_;

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace hoopfall::platform
