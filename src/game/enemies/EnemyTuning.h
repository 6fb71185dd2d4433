#pragma once
#include "game/flow/GameManager.h"
#include "game/model/GlobalSettings.h"

// A guard's tuning value, read at the moment of use: the current level's, or a new asset's while no
// level is live (a guard built outside a level still moves and hits).
template <class T>
T EnemyTuning(T GlobalSettings::*field) {
    if (const GlobalSettings* settings = GameManager::Settings()) return settings->*field;
    static const T fallback = GlobalSettings{}.*field;
    return fallback;
}
