#include "game/level/LevelEndLoader.h"

#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/save/SaveSystem.h"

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
        // The level of the save record, which a loss leaves as it was: also right for a level that was
        // started directly rather than through the level table.
        Engine::Tweens::DelayedCall(loseDelay, [] { LevelManager::LoadLevel(Game::Core::SaveSystem::Instance()->Data().LevelNumber); },
                                    true)
            .SetTarget(this);
}
