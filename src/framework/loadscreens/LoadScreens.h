#pragma once
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Game::Core {

// The kinds of load screen; each template names its own.
enum class LoadScreens : std::int32_t { None = -1, FadeInOut = 0, ImageFillInOut = 1, CutoutCube = 2 };
VELMORA_ENUM(LoadScreens, {"None", -1}, {"FadeInOut", 0}, {"ImageFillInOut", 1}, {"CutoutCube", 2})

enum class LoadScreenState : std::int32_t { Undefined = 0, Inactive = 1, Showing = 2, Hiding = 3, Active = 4 };
VELMORA_ENUM(LoadScreenState, {"Undefined", 0}, {"Inactive", 1}, {"Showing", 2}, {"Hiding", 3}, {"Active", 4})

}  // namespace Game::Core
