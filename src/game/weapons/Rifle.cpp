/*
 * Fires pooled projectiles from a muzzle transform. Init stores the damage that each later shot
 * hands to its projectile, so a rifle never armed fires shots of 0 damage.
 */
#include "game/weapons/Rifle.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/pools/PoolManager.h"
#include "game/weapons/Projectile.h"

void Rifle::Reflect(Engine::FieldVisitor& v) {
    BaseWeapon::Reflect(v);
    Engine::Field(v, "muzzleFlash", muzzleFlash);
    Engine::Field(v, "projectileTemplate", projectileTemplate);
    Engine::Field(v, "shootPoint", shootPoint);
    Engine::Field(v, "projectileSpeed", projectileSpeed);
}

void Rifle::Init(int damage) { damage_ = damage; }

void Rifle::Shoot() {
    Engine::Transform* muzzle = shootPoint.Get();
    Game::Core::PoolManager* pools = Game::Core::PoolManager::Instance();
    if (!muzzle || !pools) {
        Engine::Log::Warning("Rifle on '{}': {}; the shot is not fired", gameObject().Path(),
                             muzzle ? "no pool manager" : "shootPoint is not set");
        return;
    }
    // The flash is optional: an empty template name skips it and the shot goes on.
    if (!muzzleFlash.empty()) pools->Reuse(muzzleFlash, muzzle->position(), muzzle->rotation());
    if (auto* projectile = pools->Reuse<Projectile>(projectileTemplate))
        projectile->Send(muzzle->position(), muzzle->rotation(), muzzle->forward() * projectileSpeed, damage_);
    // Raised even when the pool gave no projectile, but not when the muzzle or pool manager is
    // absent.
    OnShot.Invoke();
}
