/*
 * Lets systems announce game-wide changes without knowing who listens. Listeners subscribe to the
 * static events, and a raiser calls the matching static method, which only forwards to Invoke. No
 * state is kept besides the events themselves, so a listener that subscribes after a notice cannot
 * ask here what the last one said.
 */
#pragma once
#include "engine/core/Event.h"

namespace Game::Core {

// Base of the records the global hub's events carry.
struct EventData {
    // Virtual, so a record deleted through an EventData pointer is destroyed as its real type.
    virtual ~EventData() = default;
};
// The inherited virtual destructor keeps this from being an aggregate: create the record first,
// then assign Win.
struct GameOverEvent final : EventData {
    bool Win = false;
};
struct TimeEvent final : EventData {
    bool IsFreezed = false;
};

// Game-wide notices raised by the scene system and the time manager; they live for the whole run.
class GlobalEventsManager {
public:
    static inline Engine::Event<const GameOverEvent&> OnGameOver{"GlobalEventsManager.OnGameOver"};
    static inline Engine::Event<const TimeEvent&> OnTimeFreezeChanged{"GlobalEventsManager.OnTimeFreezeChanged"};
    static inline Engine::Event<> OnMainMenuReturn{"GlobalEventsManager.OnMainMenuReturn"};
    static inline Engine::Event<> OnLevelSceneStartLoading{"GlobalEventsManager.OnLevelSceneStartLoading"};
    static inline Engine::Event<> OnLevelLoadFinished{"GlobalEventsManager.OnLevelLoadFinished"};
    static inline Engine::Event<> OnLevelLoadStarted{"GlobalEventsManager.OnLevelLoadStarted"};
    static inline Engine::Event<> OnPlayerDeath{"GlobalEventsManager.OnPlayerDeath"};
    static inline Engine::Event<> OnPlayerRevive{"GlobalEventsManager.OnPlayerRevive"};

    // The record travels by reference; a listener that needs it later should copy the fields.
    static void GameOver(const GameOverEvent& data) { OnGameOver.Invoke(data); }
    static void ChangeTimeFreeze(const TimeEvent& data) { OnTimeFreezeChanged.Invoke(data); }
    static void ReturnMainManuFromLevel() { OnMainMenuReturn.Invoke(); }
    static void StartLevelSceneLoading() { OnLevelSceneStartLoading.Invoke(); }
    static void FinishLevelLoad() { OnLevelLoadFinished.Invoke(); }
    static void StartLevelLoad() { OnLevelLoadStarted.Invoke(); }
    static void PlayerDeath() { OnPlayerDeath.Invoke(); }
    static void PlayerRevive() { OnPlayerRevive.Invoke(); }
};

}  // namespace Game::Core
