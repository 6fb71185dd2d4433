#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class SimulationSpace { Local, World };
VELMORA_ENUM(SimulationSpace, {"Local", 0}, {"World", 1})

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Reflect(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "count", count);
    }
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};
    float age = 0, lifetime = 1, startSize = 1;
    Color startColor;
};

// Emits billboard particles from a cone along the object's forward axis. Particles live in a pool
// sized once to maxParticles; emission beyond it is dropped. Simulates with or without a GL context.
class ParticleSystem final : public Component {
    VELMORA_COMPONENT(ParticleSystem)
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 downwards
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    float coneAngle = 25;        // degrees off the forward axis; 0 emits straight ahead
    float shapeRadius = 0;       // particles start inside this sphere
    Color endColor{1, 1, 1, 1};  // colour over life: the start colour is multiplied towards this
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(0, 1, 1);  // multiplier by age ÷ lifetime
    bool useUnscaledTime = false;
    int seed = 1;  // of the system's own random stream, so effects never disturb gameplay randomness

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(alive_); }
    float time() const { return time_; }
    const Particle& particle(int i) const { return pool_[static_cast<size_t>(i)]; }
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void Simulate(float deltaTime);
    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float NextRandom();  // [0, 1)
    void EmitOne();
    void EnsurePool();
    void FireBursts(float after, float upTo);

    std::vector<Particle> pool_;
    size_t alive_ = 0;
    bool playing_ = false, emitting_ = false;
    float time_ = 0, rateAccumulator_ = 0;
    bool firstStep_ = true;
    uint32_t rng_ = 1;
    bool seeded_ = false;
    LiveList<ParticleSystem>::Room listRoom_;
};

}  // namespace Engine
