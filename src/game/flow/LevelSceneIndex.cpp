/*
 * Holds the arithmetic from level number to scene index and the check of the table behind it. The
 * functions keep no state and log nothing; callers get an empty result or a message and decide
 * what to do.
 */
#include "game/flow/LevelSceneIndex.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

std::optional<int> LevelSceneIndex(int level, int sceneCount, int startFromScene, int loopFromScene) {
    if (level < 0 || startFromScene < 0 || startFromScene >= sceneCount || loopFromScene < 0 ||
        loopFromScene >= sceneCount)
        return std::nullopt;
    const int firstPass = sceneCount - startFromScene;
    if (level < firstPass) return level + startFromScene;
    // With 6 scenes, start 2 and loop 4, levels 0 to 3 give scenes 2 to 5, then level 4 gives 4,
    // level 5 gives 5 and level 6 gives 4 again. The range check above keeps the divisor at 1 or
    // more.
    return loopFromScene + (level - firstPass) % (sceneCount - loopFromScene);
}

bool IsLevelScene(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    // The size test turns away a bare "Level", which all_of would accept because it holds for an
    // empty range.
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
    const std::string_view number = name.substr(prefix.size());
    return std::all_of(number.begin(), number.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

std::string CheckLevelTable(std::span<const std::string> scenes, int startFromScene, int loopFromScene) {
    const int count = static_cast<int>(scenes.size());
    struct Field {
        const char* name;
        int first;
    };
    for (const Field f : {Field{"startFromScene", startFromScene}, Field{"loopFromScene", loopFromScene}}) {
        if (f.first < 0 || f.first >= count)
            return fmt::format("{} {} lies outside the scene list of {} scenes", f.name, f.first, count);
        for (int i = f.first; i < count; ++i)
            if (!IsLevelScene(scenes[i]))
                return fmt::format("{} {} reaches scene {} '{}', which is not a level scene (named Level<number>)",
                                   f.name, f.first, i, scenes[i]);
    }
    return {};
}
