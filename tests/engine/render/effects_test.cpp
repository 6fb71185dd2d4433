/*
 * Steps particle systems and trails through known spans of time and compares counts, places, sizes
 * and colours with values worked out by hand. Settings are made after the component is added and
 * before the first step, which is when playback starts unless playOnAwake is off. New particles
 * appear at the end of a frame and begin to age in the next one, and the expected numbers depend
 * on that order. Trails record a point during a step once their object has moved far enough.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class ParticleTest : public Test::EngineFixture {
protected:
    ParticleSystem* Emitter() {
        GameObject* go = GameObject::Create("Emitter");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Everything that would emit or move by itself is turned off, so a count in a test comes
        // from what that test adds.
        ps->rateOverTime = 0;
        ps->startLifetime = 1;
        ps->startSpeed = 0;
        ps->loop = false;
        ps->duration = 1;
        return ps;
    }
};

TEST_F(ParticleTest, BurstsAndRateEmitOnTimeAndLifetimeEndsParticles) {
    ParticleSystem* ps = Emitter();
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->rateOverTime = 10;
    Step(0.1f);  // the burst at 0, one particle of rate
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 6);
    Step(0.1f, 4);  // 0.5 s: the second burst
    // The first burst, the second burst, and five frames at 10 per second × 0.1 s = 1 particle
    // each.
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 5);
    Step(0.1f, 5);  // emission ends with the duration
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 5 + 3 + 10);
    Step(0.1f);  // those of the first frame have lived their second
    // The first frame's six, five from the burst and one from the rate, were born at 0.1 s and
    // turn one second old at 1.1 s: 18 - 6 = 12.
    EXPECT_EQ(ps->particleCount(), 12);
    Step(0.1f, 12);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());  // a finished one-shot stops by itself
}

TEST_F(ParticleTest, LoopingRestartsTheCycleAndItsBursts) {
    ParticleSystem* ps = Emitter();
    ps->loop = true;
    // Shorter than a frame of 0.125 s, so a burst is gone by the next frame and is counted once.
    ps->startLifetime = 0.05f;
    ps->bursts = {{0, 4}};
    int bursts = 0;
    for (int i = 0; i < 23; ++i) {  // to 2.875 s
        Step(0.125f);
        if (ps->particleCount() == 4) ++bursts;
    }
    EXPECT_EQ(bursts, 3);  // at 0, 1 and 2 s
}

TEST_F(ParticleTest, PoolCapsTheCountAndStopClearsOrLetsParticlesFinish) {
    ParticleSystem* ps = Emitter();
    ps->maxParticles = 8;
    ps->bursts = {{0, 50}};
    Step(0.02f);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Stop();
    // Stop ends playback at once although eight particles are still alive.
    EXPECT_FALSE(ps->isPlaying());
    Step(0.02f);
    EXPECT_EQ(ps->particleCount(), 8);  // they live out their lifetime
    ps->Play();
    ps->Stop(true);
    // With true the particles go immediately, without a step in between.
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlay) {
    ParticleSystem* ps = Emitter();
    ps->playOnAwake = false;
    ps->bursts = {{0, 2}};
    Step(0.1f, 3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Step(0.1f);
    // The burst at time 0 still comes: the three frames before Play do not count toward the
    // system's time.
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleTest, GravitySpeedColourAndSizeOverLife) {
    ParticleSystem* ps = Emitter();
    ps->coneAngle = 0;
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->startSize = 2;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->endColor = {1, 1, 1, 0};
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->bursts = {{0, 1}};
    ps->transform().SetEulerAngles({0, 90, 0});  // forward is +x
    Step(0.25f);                                 // emitted at the end of this frame
    // Brings the particle to an age of 0.5 s, half its life, since the first frame added nothing
    // to it.
    Step(0.25f, 2);
    const Particle& p = ps->particle(0);
    const Vector3 at = ps->WorldPosition(p);
    EXPECT_NEAR(at.x, 2 * 0.5f, 1e-3f);  // half its life along the emitter's forward
    EXPECT_LT(at.y, 0);                  // and falls
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-3f);
    // A plain blend from startColor to endColor would give 0.75. Green stays at 0.5 because
    // endColor acts as a factor on startColor, and its green is 1.
    EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-3f);
    // startSize 2 times the curve's value 0.5 at half life.
    EXPECT_NEAR(ps->CurrentSize(p), 1, 1e-3f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesMoveWithIt) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* ps = Emitter();
        ps->simulationSpace = space;
        ps->bursts = {{0, 1}};
        Step(0.02f);
        // Moved after the emission and with a start speed of 0, so the particle's x is 0 if it
        // stayed in the world and 5 if it went along.
        ps->transform().SetPosition({5, 0, 0});
        Step(0.02f);
        const float x = ps->WorldPosition(ps->particle(0)).x;
        EXPECT_NEAR(x, space == SimulationSpace::World ? 0.f : 5.f, 1e-4f) << EnumName(space);
    }
}

TEST_F(ParticleTest, UnscaledSystemsRunWhileGameTimeStands) {
    ParticleSystem* ps = Emitter();
    ps->rateOverTime = 10;
    ps->useUnscaledTime = true;
    Time::SetTimeScale(0);
    Step(0.1f, 5);
    EXPECT_EQ(ps->particleCount(), 5);
    // The time scale is static state, so it is put back to keep game time running for whatever
    // follows.
    Time::SetTimeScale(1);
}

class TrailTest : public Test::EngineFixture {};

TEST_F(TrailTest, RecordsPointsAsTheObjectMovesAndForgetsThemAfterItsTime) {
    GameObject* go = GameObject::Create("Runner");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    // The object visits x = 0, 0.2, 0.4, 0.6 and 0.8. Points are kept at 0 (t = 0.1) and at 0.6 (t
    // = 0.4); 0.8 is just 0.2 further on.
    for (int i = 0; i < 5; ++i) {
        go->transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        Step(0.1f);
    }
    // Moves of 0.2 record a point only once 0.5 has been covered since the last one.
    ASSERT_EQ(trail->pointCount(), 2u);
    EXPECT_NEAR(trail->point(1).position.x, 0.6f, 1e-5f);

    trail->emitting = false;
    go->transform().SetPosition({5, 0, 0});
    // At t = 0.7 the first point is 0.6 s old and past its time, the second only 0.3 s.
    Step(0.2f);
    EXPECT_EQ(trail->pointCount(), 1u);  // nothing new; the point from t = 0.1 has expired
    Step(0.5f);
    EXPECT_EQ(trail->pointCount(), 0u);
}

TEST_F(TrailTest, AFullTrailDropsItsOldestPoint) {
    GameObject* go = GameObject::Create("Runner");
    auto* trail = go->AddComponent<TrailRenderer>();
    // Long enough that no point expires here, so the cap alone removes points.
    trail->time = 1000;
    trail->minVertexDistance = 0;
    for (size_t i = 0; i < TrailRenderer::kMaxPoints + 3; ++i) {
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        Step(0.01f);
    }
    ASSERT_EQ(trail->pointCount(), TrailRenderer::kMaxPoints);
    // Three points too many were recorded, so those at x = 0, 1 and 2 are gone.
    EXPECT_EQ(trail->point(0).position.x, 3.f);
}

}  // namespace
