/*
 * Runs a pool of particles whose live ones fill the front, [0, alive_). Play resets the clock, and
 * each Simulate step first ages and moves what is alive, then emits by bursts and by rate, so new
 * particles start moving on the next step. Without looping, emission ends with the duration, while
 * playing_ lasts until the last particle dies or Stop is called. World position, colour and size
 * are worked out from a particle on request.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

// The pool is sized when the system wakes (for pooled effects, when their pool is filled), so a first
// play allocates nothing; fields set by code right after AddComponent still count, as the pool and the
// seed are taken again at Start.
void ParticleSystem::Awake() { EnsurePool(); }

void ParticleSystem::Start() {
    EnsurePool();
    // A zero state would stay zero in the generator, so seed 0 becomes 1.
    if (!seeded_) rng_ = seed ? static_cast<uint32_t>(seed) : 1u;
    seeded_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::EnsurePool() {
    const size_t size = static_cast<size_t>(std::max(0, maxParticles));
    if (pool_.size() != size) pool_.resize(size);
    alive_ = std::min(alive_, pool_.size());
}

void ParticleSystem::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<ParticleSystem>::Add(this);
}
void ParticleSystem::OnDisable() { LiveList<ParticleSystem>::Remove(this); }

void ParticleSystem::Play() {
    EnsurePool();
    // While emitting, another Play changes nothing. Once emission has ended, it restarts the clock
    // and keeps the particles still alive.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    rateAccumulator_ = 0;
    firstStep_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

float ParticleSystem::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleSystem::EmitOne() {
    if (alive_ >= pool_.size()) return;
    Particle& p = pool_[alive_++];
    // A direction inside the cone around local forward.
    const float spread = glm::radians(std::clamp(coneAngle, 0.f, 180.f));
    // Even in the cosine, so directions spread evenly over the cone instead of crowding its axis:
    // with a cone angle of 90, a random 0.5 gives 60 degrees.
    const float polar = std::acos(1 - NextRandom() * (1 - std::cos(spread)));
    const float azimuth = NextRandom() * 6.2831853f;
    Vector3 dir{std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
    Vector3 start = shapeRadius > 0 ? dir * (shapeRadius * NextRandom()) : Vec3::zero;
    if (simulationSpace == SimulationSpace::World) {
        dir = transform().TransformDirection(dir);
        start = transform().TransformPoint(start);
    }
    p.position = start;
    p.velocity = dir * startSpeed;
    p.age = 0;
    // Keeps the division by lifetime in CurrentColor and CurrentSize finite.
    p.lifetime = std::max(1e-4f, startLifetime);
    p.startSize = startSize;
    p.startColor = startColor;
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    // Age and move the live particles; the dead swap with the last live one.
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The particle moved here has not been aged yet, so i stays put for it.
            p = pool_[--alive_];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) {
        if (alive_ == 0) playing_ = false;
        return;
    }
    const float cycleEnd = std::max(duration, 1e-4f);
    // Starting from -1 lets bursts at time 0 pass the strict test in FireBursts.
    const float before = firstStep_ ? -1.f : time_;
    firstStep_ = false;
    time_ += dt;
    FireBursts(before, std::min(time_, cycleEnd));
    // Without looping, only time within the duration counts: a step of 0.1 from 0.95 adds 0.05
    // when the duration is 1.
    rateAccumulator_ += rateOverTime * (loop ? dt : std::max(0.f, std::min(time_, cycleEnd) - std::max(before, 0.f)));
    const int due = static_cast<int>(rateAccumulator_ + 1e-4f);  // steps like 10 × 0.1 s are whole
    // The fraction carries over: at 2.5 per step, 2 are emitted, then 3.
    rateAccumulator_ -= static_cast<float>(due);
    Emit(due);
    if (time_ < cycleEnd) return;
    if (loop) {
        // With a cycle of 1, a time of 1.05 wraps to 0.05. Bursts up to there fire now, since the
        // next step looks only after that time.
        time_ = std::fmod(time_ - cycleEnd, cycleEnd);
        FireBursts(-1.f, time_);
    } else {
        emitting_ = false;
    }
}

void ParticleSystem::FireBursts(float after, float upTo) {
    for (const ParticleBurst& b : bursts)
        if (b.time > after && b.time <= upTo) Emit(b.count);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float t = p.age / p.lifetime;
    // The tint starts white and multiplies the start colour: a start alpha of 0.8 with an end
    // alpha of 0 gives 0.4 at half life.
    const Color tint = Color::Lerp(Color{1, 1, 1, 1}, endColor, t);
    return {p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b, p.startColor.a * tint.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Field(v, "duration", duration);
    Field(v, "loop", loop);
    Field(v, "playOnAwake", playOnAwake);
    Field(v, "startLifetime", startLifetime);
    Field(v, "startSpeed", startSpeed);
    Field(v, "startSize", startSize);
    Field(v, "startColor", startColor);
    Field(v, "gravityModifier", gravityModifier);
    Field(v, "maxParticles", maxParticles);
    Field(v, "simulationSpace", simulationSpace);
    Field(v, "rateOverTime", rateOverTime);
    Field(v, "bursts", bursts);
    Field(v, "coneAngle", coneAngle);
    Field(v, "shapeRadius", shapeRadius);
    Field(v, "endColor", endColor);
    Field(v, "sizeOverLifetime", sizeOverLifetime);
    Field(v, "useUnscaledTime", useUnscaledTime);
    Field(v, "seed", seed);
}

}  // namespace Engine
