#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class PlayerMovement;

namespace Game::Audio {

// The sounds of play that follow the game's own events: the creature's steps while it walks, its dash,
// the hit when its health falls, a guard's death, blasts, shots, coins picked up and reward coins
// landing, the exit door opening and the revive. Lives beside the audio manager; on a copy the
// manager removes (a level entered from the game scene) it stays silent.
class GameplaySounds final : public Engine::Component {
    VELMORA_COMPONENT(GameplaySounds)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Plays the named sound whenever the event is raised.
    template <class... A>
    void PlayOn(Engine::Event<A...>& event, const char* sound);
    void OnHealthChanged(float normalizedHealth);
    void OnGuardDeath();
    void OnRevive();
    PlayerMovement* Movement();

    float _stepLength = 0.9f;        // world units walked between two steps
    float _stepRandomPitch = 0.08f;  // steps vary in pitch by up to this around 1
    Engine::Ref<PlayerMovement> _movement;
    Engine::Vector3 _lastPosition{0, 0, 0};
    float _walked = 0;
    float _lastHealth = 1;
};

}  // namespace Game::Audio
