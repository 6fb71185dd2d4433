#include "game/level/LevelEndLoader.h"

#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

void LevelEndLoader::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "winDelay", winDelay);
    Engine::Field(v, "loseDelay", loseDelay);
}

void LevelEndLoader::Awake() { GameManager::OnGameOver.Add(this, &LevelEndLoader::OnGameOver); }

void LevelEndLoader::OnGameOver(bool win) {
    // A second end (a win after a loss) replaces the pending load.
    Engine::Tweens::Kill(this);
    if (win)
        Engine::Tweens::DelayedCall(winDelay, [] { LevelManager::LoadNextLevel(); }, true).SetTarget(this);
    else
        // The level played, through the level table: also right for a level scene that was started
        // directly, which no scene load of this class brought in.
        Engine::Tweens::DelayedCall(loseDelay, [] { LevelManager::LoadLevel(LevelManager::CurrentLevel()); }, true).SetTarget(this);
}
