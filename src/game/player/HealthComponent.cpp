/*
 * Keeps current health, maximum and a death flag in step, and reports each change through the
 * object's own events. Every mutator stores its new values before raising OnHealthChanged, so
 * listeners read the final state. The flag is kept separately from the number: Hit and Kill set
 * it, while Heal, RestoreFullHealth and a Set above 0 clear it.
 */
#include "game/player/HealthComponent.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Reflect.h"

namespace Game {

HealthComponent::HealthComponent(float initHealth, float totalHealth)
    : _curHealth(initHealth), _maxHealth(std::max(initHealth, totalHealth)) {}

void HealthComponent::Hit(float healthChange) {
    if (isDead) return;
    const float before = _curHealth;
    _curHealth = std::max(before - healthChange, 0.f);
    OnHit.Invoke();
    // A hit larger than what is left reports only what was left.
    OnHealthChanged.Invoke(_curHealth, -std::min(healthChange, before));
    if (_curHealth <= 0) {
        // Set before the event, so a listener that hits again from OnHealthEmpty returns at once
        // instead of raising it twice.
        isDead = true;
        OnHealthEmpty.Invoke();
    }
}

void HealthComponent::Heal(float healthChange) {
    isDead = false;
    const float before = _curHealth;
    _curHealth += healthChange;
    if (_curHealth > _maxHealth) {
        if (before != _maxHealth) OnFullHealed.Invoke();
        // Only the part that fitted is reported: healing 50 at 80 of 100 overshoots to 130, the
        // excess 30 comes off, and listeners get 100 and +20. At full health the reported change
        // is 0 and OnFullHealed stays silent.
        healthChange -= _curHealth - _maxHealth;
        _curHealth = _maxHealth;
    }
    OnHealthChanged.Invoke(_curHealth, healthChange);
}

void HealthComponent::Kill() {
    const float before = _curHealth;
    _curHealth = 0;
    isDead = true;
    OnHit.Invoke();
    OnHealthChanged.Invoke(0, -before);
    OnHealthEmpty.Invoke();
}

void HealthComponent::Set(float health, float totalHealth) {
    const float before = _curHealth;
    _curHealth = health;
    _maxHealth = totalHealth;
    if (health > 0 && isDead) isDead = false;
    OnHealthChanged.Invoke(_curHealth, _curHealth - before);
}

void HealthComponent::IncreaseTotalHealth(float increaseMaxHealthValue, bool addToCurrentHealth) {
    _maxHealth += increaseMaxHealthValue;
    if (addToCurrentHealth) _curHealth += increaseMaxHealthValue;
    OnHealthChanged.Invoke(_curHealth, addToCurrentHealth ? increaseMaxHealthValue : 0);
}

void HealthComponent::RestoreFullHealth() {
    const float before = _curHealth;
    isDead = false;
    _curHealth = _maxHealth;
    OnHealthChanged.Invoke(_maxHealth, _maxHealth - before);
    OnFullHealed.Invoke();
}

void HealthComponent::ReflectPlayState(Engine::FieldVisitor& v) const {
    float health = _curHealth;
    Engine::Field(v, "health", health);
}

std::string HealthComponent::ToString() const {
    return fmt::format("Health: {}.\nMax Health: {}.", _curHealth, _maxHealth);
}

}  // namespace Game
