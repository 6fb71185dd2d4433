/*
 * Moves the game between level scenes: a finished transition-out leads to the next level, a
 * dismissed game-over screen to a reload of the same scene. The current level and scene index are
 * static, so they outlive the component, which goes with its scene. Both paths end in LoadScene.
 * The scene range is read from the newest instance, so LoadLevel needs a live one.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "game/flow/LevelSceneIndex.h"
#include "game/save/SaveSystem.h"
#include "game/state/ScreenChannels.h"

namespace {
constexpr int kLoadNextTag = 0;  // names the next-level listener, a static function
}  // namespace

const Engine::ClassState LevelManager::classState{[] {
    currentSceneNum = 0;
    currentLevel = 0;
}};

void LevelManager::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "startFromScene", startFromScene);
    Engine::Field(v, "loopFromScene", loopFromScene);
}

void LevelManager::Awake() {
    // The table names scenes by index, so a scene inserted into the list shifts every level: say so
    // while the scene that holds the table loads.
    const std::string problem = CheckLevelTable(Engine::SceneManager::SceneList(), startFromScene, loopFromScene);
    if (!problem.empty())
        Engine::Log::Error("{}: LevelManager on '{}': {}",
                           Engine::Assets::DisplayName("scenes/" + gameObject().scene().name() + ".json"),
                           gameObject().Path(), problem);
    // The lambda cannot be named again later, so OnDestroy removes it by this same pair of owner
    // and tag address.
    LevelTransitionChannels::OnTransitionOutFinished.Add(this, &kLoadNextTag, [] { LoadNextLevel(); });
    GameOverScreenChannels::OnDismiss.Add(this, &LevelManager::RestartLevel);
    BecomeNewest();
}

void LevelManager::OnDestroy() {
    LevelTransitionChannels::OnTransitionOutFinished.Remove(this, &kLoadNextTag);
    GameOverScreenChannels::OnDismiss.Remove(this, &LevelManager::RestartLevel);
}

void LevelManager::LoadLevel(int lvlNum) {
    // Set ahead of the checks, so it keeps the requested number even when no scene gets loaded.
    currentLevel = lvlNum;
    const LevelManager* current = Instance();
    if (!current) {
        Engine::Log::Error("LevelManager.LoadLevel({}): no LevelManager is live", lvlNum);
        return;
    }
    const int sceneCount = Engine::SceneManager::sceneCountInBuildSettings();
    // With 5 scenes, start 2 and loop 3, levels 0 to 2 give scenes 2, 3, 4; levels 3, 4, 5 give 3,
    // 4, 3.
    const auto sceneNum = LevelSceneIndex(lvlNum, sceneCount, current->startFromScene, current->loopFromScene);
    if (!sceneNum) {
        Engine::Log::Error(
            "LevelManager on '{}': level {} maps to no scene (startFromScene {}, loopFromScene {}, {} scenes in the "
            "list)",
            current->gameObject().Path(), lvlNum, current->startFromScene, current->loopFromScene, sceneCount);
        return;
    }
    LoadScene(*sceneNum);
}

void LevelManager::LoadScene(int sceneNum) {
    // Recorded before the event, so listeners that ask CurrentSceneNum() already get the scene
    // about to load.
    currentSceneNum = sceneNum;
    OnLevelLoading.Invoke();
    Engine::SceneManager::LoadScene(sceneNum);
}

void LevelManager::RestartLevel() {
    // Scene 0 is no level: a level opened by name never passed through LoadScene.
    const std::string& own = gameObject().scene().name();
    const auto& scenes = Engine::SceneManager::SceneList();
    const bool tableLoadedThis =
        currentSceneNum >= 0 && currentSceneNum < static_cast<int>(scenes.size()) && scenes[currentSceneNum] == own;
    const int index = Engine::SceneManager::IndexOf(own);
    // The recorded index wins if its list entry has this scene's name. Otherwise the name decides,
    // and a scene absent from the list falls back to the recorded index.
    LoadScene(tableLoadedThis || index < 0 ? currentSceneNum : index);
}

void LevelManager::LoadNextLevel() {
    const int next = currentLevel + 1;
    int& levelNumber = Game::Core::SaveSystem::Instance()->Data().LevelNumber;
    // Saved 7, played 3: level 4 loads and the save stays 7.
    levelNumber = std::max(levelNumber, next);
    LoadLevel(next);
}
