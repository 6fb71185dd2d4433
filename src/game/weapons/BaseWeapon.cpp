/*
 * Supplies the defaults of a gun: arming and firing do nothing unless overridden, and a gun
 * without a rigidbody ignores being thrown.
 */
#include "game/weapons/BaseWeapon.h"

#include "engine/core/Reflect.h"

void BaseWeapon::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "rigidbody", rigidbody); }

void BaseWeapon::Init(int) {}

void BaseWeapon::Shoot() {}

void BaseWeapon::FlyOff(const Engine::Vector3& velocity) {
    if (auto* body = rigidbody.Get()) {
        body->SetKinematic(false);
        body->SetVelocity(velocity);
    }
}
