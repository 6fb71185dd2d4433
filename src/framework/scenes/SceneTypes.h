#pragma once
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Game::Core {

// The kind of a scene loaded through the scene system.
enum class SceneTypes : std::int32_t { Undefined = 0, SplashScreen = 1, MainMenu = 2, LevelScene = 3 };
VELMORA_ENUM(SceneTypes, {"Undefined", 0}, {"SplashScreen", 1}, {"MainMenu", 2}, {"LevelScene", 3})

}  // namespace Game::Core
