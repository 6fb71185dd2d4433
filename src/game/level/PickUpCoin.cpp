/*
 * Handles the coin's one pickup: the player's touch raises OnPickUp, turns the trigger off and
 * starts the flight, and Vanish shrinks the mesh and plays the particles.
 */
#include "game/level/PickUpCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/enemies/EnemyTuning.h"
#include "game/model/Constants.h"

void PickUpCoin::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "trigger", trigger);
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "particle", particle);
}

void PickUpCoin::ReflectPlayState(Engine::FieldVisitor& v) {
    // The visitor gets a copy, so a value written through it never reaches `picked`.
    bool isPicked = picked;
    Engine::Field(v, "picked", isPicked);
}

void PickUpCoin::Awake() {
    if (!trigger || !trigger->isTrigger())
        Engine::Log::Error(
            "PickUpCoin on '{}': field 'trigger' names no trigger collider; the coin cannot be picked up",
            gameObject().Path());
}

void PickUpCoin::OnTriggerEnter(Engine::Collider& other) {
    if (picked || !other.gameObject().CompareTag(Velmora::Constants::Tags::Player)) return;
    // Set before the event goes out, so a touch that arrives while listeners run is turned away
    // above.
    picked = true;
    OnPickUp.Invoke();
    if (Engine::Collider* own = trigger.Get()) own->SetEnabled(false);
    Fly(*this, EnemyTuning(&GlobalSettings::PickUpKillRewardTime));
}

void PickUpCoin::Vanish(float duration) {
    if (Engine::Transform* shape = mesh.Get()) Engine::Tweens::Scale(*shape, 0.f, duration);
    if (Engine::ParticleSystem* sparkle = particle.Get()) sparkle->Play();
}
