#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instances.h"
#include "game/state/GameChannels.h"

// Turns the player's level number into a scene of the scene list and loads it: the next level after a
// win, the same scene again after a loss. Present in the entry scene and in every level scene; the
// newest one supplies the scene range.
class LevelManager final : public Engine::Component,
                           public LevelManagerState,
                           public Engine::NewestInstance<LevelManager> {
    VELMORA_COMPONENT(LevelManager)
public:
    // Raised just before a scene load this class starts.
    static inline Engine::Event<> OnLevelLoading{"LevelManager.OnLevelLoading"};

    static int CurrentSceneNum() { return currentSceneNum; }

    static void LoadLevel(int lvlNum);
    // The level this run plays when it did not come through LoadLevel (a level scene started directly).
    static void SetCurrentLevel(int lvlNum) { currentLevel = lvlNum; }
    // Loads the level after the one played and raises the saved level number to it. In normal play the
    // played level is the saved one; a level replayed with --level never lowers the saved progress.
    static void LoadNextLevel();
    // Reloads the scene last loaded, not the one the level number maps to now; runs when the game-over
    // screen is dismissed. A level scene opened by name, not through the table, loads itself again.
    void RestartLevel();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void LoadScene(int sceneNum);

    static inline int currentSceneNum = 0;
    static const Engine::ClassState classState;
    int startFromScene = 1;  // scene index of level 0
    int loopFromScene = 1;   // first scene of the range that repeats after the last level scene
};
