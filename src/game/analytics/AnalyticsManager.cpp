/*
 * Turns the game's start, game-over and revive events into progression reports, each stamped with
 * the level number held at that moment. Start first gets the analytics service going, on iOS only
 * once the tracking request is answered and elsewhere at once, then subscribes to the game events.
 */
#include "game/analytics/AnalyticsManager.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

using Engine::ProgressionStatus;

void AnalyticsManager::Start() {
    auto& service = Engine::Analytics::Service();
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer) {
        // The answer may arrive after this component is gone, so the callback holds a checked
        // reference instead of a bare this.
        const Engine::Ref<AnalyticsManager> self = this;
        service.RequestTrackingAuthorization([self](Engine::TrackingAuthorization outcome) {
            if (AnalyticsManager* live = self.Get()) live->OnTrackingAuthorization(outcome);
        });
    } else {
        service.Initialize();
    }
    GameManager::OnGamePlayStarted.Add(this, &AnalyticsManager::OnGamePlayStarted);
    GameManager::OnGameOver.Add(this, &AnalyticsManager::OnGameOver);
    GameManager::OnRevive.Add(this, &AnalyticsManager::OnRevive);
    Engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::OnTrackingAuthorization(Engine::TrackingAuthorization) {
    Engine::Analytics::Service().Initialize();
}

void AnalyticsManager::OnGamePlayStarted() { Report(ProgressionStatus::Start); }
void AnalyticsManager::OnGameOver(bool win) { Report(win ? ProgressionStatus::Complete : ProgressionStatus::Fail); }
// A run that is lost, revived and then won gives Start, Fail, Start, Complete.
void AnalyticsManager::OnRevive() { Report(ProgressionStatus::Start); }

void AnalyticsManager::Report(ProgressionStatus status) {
    // The level as the save counts it, from 0; the start screen shows it plus one.
    Engine::Analytics::Service().Progression(status, std::to_string(LevelManager::CurrentLevel()));
}
