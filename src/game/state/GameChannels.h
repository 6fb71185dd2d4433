#pragma once
#include "engine/core/Event.h"
#include "game/model/GlobalSettings.h"

// What the level's hub (GameManager, in the flow) tells the creature, the guards and the level objects:
// its class-wide channels, the game-over flag and the current tuning. Kept here, below them, so that
// they hear the hub without including the flow that drives them.
class GameManagerChannels {
public:
    static inline Engine::Event<> OnGameRestarted{"GameManager.OnGameRestarted"};
    static inline Engine::Event<> OnGamePlayStarted{"GameManager.OnGamePlayStarted"};
    static inline Engine::Event<> OnRevive{"GameManager.OnRevive"};
    static inline Engine::Event<> OnLevelCleared{"GameManager.OnLevelCleared"};
    static inline Engine::Event<bool> OnGameOver{"GameManager.OnGameOver"};

    // Set by Win and Lose, cleared by Revive, RestartGame and the start of every level scene.
    static inline bool IsGameOver = false;

    // The current level's tuning asset; null while no game manager is live.
    static GlobalSettings* Settings() { return currentSettings; }
    // Every build runs with touch semantics: on desktop the mouse is the finger.
    static bool IsMobilePlatform() { return true; }

protected:
    // Kept by the current game manager as it comes, changes its asset and goes.
    static inline GlobalSettings* currentSettings = nullptr;
};

// The level the player is in, counted from 0, as the level flow (LevelManager) keeps it, for the
// cues below the flow that change with it (Level 1's first-start guide).
class LevelManagerState {
public:
    static int CurrentLevel() { return currentLevel; }

protected:
    static inline int currentLevel = 0;
};
