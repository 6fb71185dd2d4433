#pragma once
#include <string>

#include "engine/core/Event.h"

namespace Engine {
class FieldVisitor;
}

namespace Game {

// A creature's health. Hits never take it below 0; neither Set nor IncreaseTotalHealth clamps it to
// the maximum.
class HealthComponent {
public:
    // Health after the change, and the signed change (negative for damage).
    Engine::Event<float, float> OnHealthChanged;
    Engine::Event<> OnFullHealed;
    Engine::Event<> OnHit;
    Engine::Event<> OnHealthEmpty;

    // The maximum is never below the initial health.
    HealthComponent(float initHealth, float totalHealth);

    float Health() const { return _curHealth; }
    float MaxHealth() const { return _maxHealth; }
    // 0 while the maximum is 0 or less, so an empty table row still reads as no health.
    float NormalizedHealth() const { return _maxHealth > 0 ? _curHealth / _maxHealth : 0; }
    bool IsDead() const { return isDead; }

    void Hit(float healthChange);
    void Heal(float healthChange);
    void Kill();
    void Set(float health, float totalHealth);
    void IncreaseTotalHealth(float increaseMaxHealthValue, bool addToCurrentHealth);
    void RestoreFullHealth();
    std::string ToString() const;
    // The owner's play state in state dumps: "health".
    void ReflectPlayState(Engine::FieldVisitor& v) const;

private:
    float _curHealth;
    float _maxHealth;
    bool isDead = false;
};

}  // namespace Game
