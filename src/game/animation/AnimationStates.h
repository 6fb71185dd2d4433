#pragma once
#include <cstdint>

#include "engine/core/Reflect.h"

// What a character does, as the animator's "AnimState" value. Each action owns a block of ten numbers;
// the values between a block's first and tenth name are further variants the animator may define.
enum class AnimationStates : int32_t {
    Idle01 = 0,
    Idle10 = 9,
    Walk01 = 10,
    Walk10 = 19,
    Run01 = 20,
    Run10 = 29,
    Death01 = 30,
    Death10 = 39,
    Dead01 = 40,
    Dead10 = 49,
    Attack01 = 50,
    Attack10 = 59,
    GuardIdle01 = 60,
};
VELMORA_ENUM(AnimationStates, {"Idle01", 0}, {"Idle10", 9}, {"Walk01", 10}, {"Walk10", 19}, {"Run01", 20},
             {"Run10", 29}, {"Death01", 30}, {"Death10", 39}, {"Dead01", 40}, {"Dead10", 49}, {"Attack01", 50},
             {"Attack10", 59}, {"GuardIdle01", 60})
