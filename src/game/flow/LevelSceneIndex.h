#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Levels walk once through scenes startFromScene .. sceneCount-1, then cycle for ever through
// loopFromScene .. sceneCount-1. Empty when the numbers admit no scene (a negative level, or a start or
// loop index outside the scene list).
std::optional<int> LevelSceneIndex(int level, int sceneCount, int startFromScene, int loopFromScene);

// Level scenes are named "Level" and their number ("Level1"); the scene list also holds the loader,
// menus, the entry scene and demos, which no level index may reach.
bool IsLevelScene(std::string_view name);

// What is wrong with a level table over `scenes`, naming the field and the scene index: an index outside
// the list, or a scene in the range it reaches that is not a level scene. Empty when both ranges hold
// only level scenes.
std::string CheckLevelTable(std::span<const std::string> scenes, int startFromScene, int loopFromScene);
