#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/model/GlobalSettings.h"

// The hub of one level: counts the guards, decides win and loss, and owns the channels through which
// the rest of the game learns that play started, ended, resumed after a revive, or that the level is clear.
// The newest game manager is the current one.
class GameManager final : public Engine::Component {
    VELMORA_COMPONENT(GameManager)
public:
    static inline Engine::Event<> OnGameRestarted{"GameManager.OnGameRestarted"};
    static inline Engine::Event<> OnGamePlayStarted{"GameManager.OnGamePlayStarted"};
    static inline Engine::Event<> OnRevive{"GameManager.OnRevive"};
    static inline Engine::Event<> OnLevelCleared{"GameManager.OnLevelCleared"};
    static inline Engine::Event<bool> OnGameOver{"GameManager.OnGameOver"};

    // Set by Win and Lose, cleared by Revive, RestartGame and the start of every level scene.
    static inline bool IsGameOver = false;

    static GameManager* Instance() { return instance.Get(); }
    // The current level's tuning asset; null while no game manager is live.
    static GlobalSettings* Settings();
    // Every build runs with touch semantics: on desktop the mouse is the finger.
    static bool IsMobilePlatform() { return true; }

    // Each call raises OnGameOver again, whatever IsGameOver says.
    void Lose();
    void Win();
    void Revive();
    void RestartGame();

    // Awake connects OnFirstInput to PlayerInput.OnFirstInput, OnPlayerDeath to PlayerController.OnDeath,
    // the guard count to BaseEnemy's announcements and deaths, and Win to DoorOpener.OnPlayerEscape.
    // No game-over screen is built, so nothing raises Revive; it is called directly.
    void OnFirstInput();     // raises OnGamePlayStarted
    void OnPlayerDeath();    // loses
    void OnAnnounceEnemy();  // counts one guard more
    void OnEnemyDied();      // counts one guard less; a count at 0 or below raises OnLevelCleared

    int EnemyCount() const { return enemyCount; }
    void SetSettings(GlobalSettings* value) { settings = value; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    static inline Engine::Ref<GameManager> instance;
    static const Engine::ClassState classState;
    GlobalSettings* settings = nullptr;
    int enemyCount = 0;
};
