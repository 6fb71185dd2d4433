/*
 * Plays sounds in two ways: most are answers to static game events subscribed in Awake, while
 * footsteps are worked out each frame from how far the player has moved. The remembered health and
 * walked distance decide whether a change counts as a hit or a step. Every sound goes through the
 * audio manager's instance.
 */
#include "game/audio/GameplaySounds.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioManager.h"
#include "game/audio/SoundNames.h"
#include "game/enemies/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/level/DoorOpener.h"
#include "game/level/ExplosionBarrel.h"
#include "game/level/KillRewardFx.h"
#include "game/level/PickUpCoin.h"
#include "game/player/PlayerAttackComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/Rifle.h"

namespace Game::Audio {

void GameplaySounds::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_stepLength", _stepLength);
    Field(v, "_stepRandomPitch", _stepRandomPitch);
}

void GameplaySounds::Awake() {
    if (gameObject().IsDestroying()) return;  // the audio manager of this copy removed it
    // Subscribing comes after the check above, because a second subscribed copy would double every
    // sound.
    PlayerController::OnHealthChanged.Add(this, &GameplaySounds::OnHealthChanged);
    BaseEnemy::OnDeath.Add(this, &GameplaySounds::OnGuardDeath);
    GameManager::OnRevive.Add(this, &GameplaySounds::OnRevive);
    PlayOn(PlayerAttackComponent::OnDashStarted, SoundNames::Dash);
    PlayOn(ExplosionBarrel::OnExplode, SoundNames::BarrelBlast);
    PlayOn(Rifle::OnShot, SoundNames::Shot);
    PlayOn(PickUpCoin::OnPickUp, SoundNames::Coin);
    PlayOn(KillRewardFx::OnCoinsLanded, SoundNames::Coin);
    PlayOn(DoorOpener::OnOpen, SoundNames::Door);
}

// The event's arguments are ignored. The handler keeps the pointer and not the text, so the name
// must outlive the subscription.
template <class... A>
void GameplaySounds::PlayOn(Engine::Event<A...>& event, const char* sound) {
    event.Add(this, sound, [sound](A...) { AudioManager::Instance()->PlaySound(sound); });
}

PlayerMovement* GameplaySounds::Movement() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return nullptr;
    PlayerMovement* movement = _movement.Get();
    // The cached component is dropped when the current player is another object. The last position
    // then restarts from the new one, so the gap between the two players is not counted as
    // walking.
    if (!movement || &movement->gameObject() != &player->gameObject()) {
        movement = player->gameObject().GetComponent<PlayerMovement>();
        _movement = movement;
        if (movement) _lastPosition = movement->transform().position();
    }
    return movement;
}

// Steps follow the distance walked, so they keep pace with the creature in slow motion too.
void GameplaySounds::Update() {
    PlayerMovement* movement = Movement();
    if (!movement) return;
    const Engine::Vector3 position = movement->transform().position();
    const Engine::Vector3 moved = position - _lastPosition;
    // Updated before the early return, so ground covered in a dash never adds to the walked
    // distance.
    _lastPosition = position;
    if (!movement->IsMoving() || movement->IsDashing()) {
        _walked = _stepLength;  // the first step sounds as soon as walking starts
        return;
    }
    // Height is left out, so falling or climbing straight up makes no steps. With a step length of
    // 0.9 and moves of 0.25 a frame, the sum goes 0.25, 0.5, 0.75, 1.0 and the fourth frame
    // sounds; the extra 0.1 is dropped by the reset to 0.
    _walked += glm::length(Engine::Vector3(moved.x, 0, moved.z));
    if (_walked < _stepLength) return;
    _walked = 0;
    AudioManager::Instance()->PlaySound(SoundNames::Footstep,
                                        Engine::Random::Range(1 - _stepRandomPitch, 1 + _stepRandomPitch));
}

void GameplaySounds::OnHealthChanged(float normalizedHealth) {
    // A fall from 1 to 0.7 sounds; a rise to 0.9 is silent but becomes the new value to compare
    // with.
    if (normalizedHealth < _lastHealth) AudioManager::Instance()->PlaySound(SoundNames::Hit);
    _lastHealth = normalizedHealth;
}

void GameplaySounds::OnGuardDeath() { AudioManager::Instance()->PlaySound(SoundNames::GuardDeath); }

void GameplaySounds::OnRevive() {
    // Health counts as full again from here, so the next report below 1 is taken as a hit.
    _lastHealth = 1;
    AudioManager::Instance()->PlaySound(SoundNames::Revive);
}

}  // namespace Game::Audio
