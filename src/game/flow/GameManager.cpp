/*
 * Turns events of the input, the creature, the guards and the door into the level's own events,
 * through the connections Awake makes. The game-over flag and the current settings are static and
 * outlive a single manager: Awake sets both for the new level, and of the managers only the newest
 * changes the settings afterwards.
 */
#include "game/flow/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/enemies/BaseEnemy.h"
#include "game/input/PlayerInput.h"
#include "game/level/DoorOpener.h"
#include "game/player/PlayerController.h"
#include "game/state/ScreenChannels.h"

const Engine::ClassState GameManager::classState{[] {
    IsGameOver = false;
    currentSettings = nullptr;
}};

void GameManager::SetSettings(GlobalSettings* value) {
    settings = value;
    if (IsNewest()) currentSettings = value;
}

void GameManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "settings", settings); }

void GameManager::Awake() {
    BecomeNewest();
    currentSettings = settings;
    // A level won with the flag set would otherwise make the next level's guards give up searching.
    IsGameOver = false;
    if (!settings) Engine::Log::Error("GameManager on '{}': no GlobalSettings asset is set", gameObject().Path());
    Velmora::PlayerInput::OnFirstInput.Add(this, &GameManager::OnFirstInput);
    PlayerController::OnDeath.Add(this, &GameManager::OnPlayerDeath);
    BaseEnemy::OnAnnounceEnemy.Add(this, &GameManager::OnAnnounceEnemy);
    BaseEnemy::OnDeath.Add(this, &GameManager::OnEnemyDied);
    DoorOpener::OnPlayerEscape.Add(this, &GameManager::Win);
    GameOverScreenChannels::OnRevive.Add(this, &GameManager::Revive);
}

void GameManager::OnDestroy() {
    // When another manager has already woken, the current settings are that one's and must stay.
    if (IsNewest()) currentSettings = nullptr;
}

void GameManager::Lose() {
    // Raised before the flag is set, so a listener still sees the old IsGameOver during the call;
    // Revive and RestartGame clear it before they raise theirs.
    OnGameOver.Invoke(false);
    IsGameOver = true;
}

void GameManager::Win() {
    OnGameOver.Invoke(true);
    IsGameOver = true;
}

void GameManager::Revive() {
    IsGameOver = false;
    OnRevive.Invoke();
}

void GameManager::RestartGame() {
    IsGameOver = false;
    OnGameRestarted.Invoke();
}

void GameManager::OnFirstInput() { OnGamePlayStarted.Invoke(); }

void GameManager::OnPlayerDeath() { Lose(); }

void GameManager::OnAnnounceEnemy() { ++enemyCount; }

void GameManager::OnEnemyDied() {
    // With two guards announced, the second death brings the count to 0 and raises the event.
    if (--enemyCount <= 0) OnLevelCleared.Invoke();
}
