#include "game/flow/LevelSceneIndex.h"

std::optional<int> LevelSceneIndex(int level, int sceneCount, int startFromScene, int loopFromScene) {
    if (level < 0 || startFromScene < 0 || startFromScene >= sceneCount || loopFromScene < 0 ||
        loopFromScene >= sceneCount)
        return std::nullopt;
    const int firstPass = sceneCount - startFromScene;
    if (level < firstPass) return level + startFromScene;
    return loopFromScene + (level - firstPass) % (sceneCount - loopFromScene);
}
