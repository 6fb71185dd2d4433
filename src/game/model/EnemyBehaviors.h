/*
 * Fixes a number and a reflected text name for each state, so both lists must change together.
 */
#pragma once
#include "engine/core/Reflect.h"

// The guard behaviour states.
enum class EnemyBehaviors : int {
    Guard = 0,
    Patroling = 1,
    Fleeing = 2,
    Searching = 3,
    MeleeAttacking = 4,
    Shooting = 5
};

VELMORA_ENUM(EnemyBehaviors, {"Guard", 0}, {"Patroling", 1}, {"Fleeing", 2}, {"Searching", 3}, {"MeleeAttacking", 4},
             {"Shooting", 5})
