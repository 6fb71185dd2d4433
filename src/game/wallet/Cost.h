#pragma once
#include "engine/core/Reflect.h"
#include "game/wallet/CurrenciesSettingsSO.h"

namespace Game::Core {

// An amount of one currency.
struct Cost {
    Currencies Type = Currencies::Cash;
    float Value = 0;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Type", Type);
        Engine::Field(v, "Value", Value);
    }
};

}  // namespace Game::Core
