#pragma once
#include <optional>

// Levels walk once through scenes startFromScene .. sceneCount-1, then cycle for ever through
// loopFromScene .. sceneCount-1. Empty when the numbers admit no scene (a negative level, or a start or
// loop index outside the scene list).
std::optional<int> LevelSceneIndex(int level, int sceneCount, int startFromScene, int loopFromScene);
