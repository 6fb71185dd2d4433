#pragma once
#include "engine/services/Analytics.h"
#include "framework/helpers/MonoSingleton.h"

// Reports the player's progression to the analytics service: a level start when play begins and
// after every revive, a completion on a win, a failure on a loss, each with the level number.
// Survives scene loads; the first manager stays and a later copy removes its own object.
class AnalyticsManager final : public Game::Core::MonoSingleton<AnalyticsManager> {
    VELMORA_COMPONENT(AnalyticsManager)
public:
    // The answer to the tracking-consent request (iOS): whatever it is, the service starts.
    void OnTrackingAuthorization(Engine::TrackingAuthorization outcome);

    void OnGamePlayStarted();
    void OnGameOver(bool win);
    void OnRevive();

protected:
    void Start() override;

private:
    static void Report(Engine::ProgressionStatus status);
};
