#pragma once
#include "game/model/GlobalSettings.h"
#include "game/state/GameChannels.h"

// A guard's tuning value, read at the moment of use: the current level's, or a new asset's while no
// level is live (a guard built outside a level still moves and hits).
template <class T>
T EnemyTuning(T GlobalSettings::*field) {
    if (const GlobalSettings* settings = GameManagerChannels::Settings()) return settings->*field;
    static const T fallback = GlobalSettings{}.*field;
    return fallback;
}
