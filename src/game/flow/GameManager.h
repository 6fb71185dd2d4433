#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "game/model/GlobalSettings.h"
#include "game/state/GameChannels.h"

// The hub of one level: counts the guards, decides win and loss, and owns the channels through which
// the rest of the game learns that play started, ended, resumed after a revive, or that the level is clear.
// The newest game manager is the current one. The channels, the game-over flag and Settings() are
// declared in GameManagerChannels, below the creature and the guards that use them.
class GameManager final : public Engine::Component,
                          public GameManagerChannels,
                          public Engine::NewestInstance<GameManager> {
    VELMORA_COMPONENT(GameManager)
public:
    // Each call raises OnGameOver again, whatever IsGameOver says.
    void Lose();
    void Win();
    void Revive();
    void RestartGame();

    // Awake connects OnFirstInput to PlayerInput.OnFirstInput, OnPlayerDeath to PlayerController.OnDeath,
    // the guard count to BaseEnemy's announcements and deaths, Win to DoorOpener.OnPlayerEscape and
    // Revive to GameOverScreen.OnRevive.
    void OnFirstInput();     // raises OnGamePlayStarted
    void OnPlayerDeath();    // loses
    void OnAnnounceEnemy();  // counts one guard more
    void OnEnemyDied();      // counts one guard less; a count at 0 or below raises OnLevelCleared

    int EnemyCount() const { return enemyCount; }
    void SetSettings(GlobalSettings* value);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static const Engine::ClassState classState;
    GlobalSettings* settings = nullptr;
    int enemyCount = 0;
};
