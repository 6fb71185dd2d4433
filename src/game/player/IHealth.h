#pragma once

// What a melee hit or a projectile damages: the player or a guard.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual void Damage(float damage) = 0;
};
