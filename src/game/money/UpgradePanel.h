#pragma once
#include "engine/core/Component.h"

// The upgrade controls shown before play: they go away when play starts, so that the level's
// touches steer the creature instead of buying.
class UpgradePanel final : public Engine::Component {
    VELMORA_COMPONENT(UpgradePanel)
protected:
    void Awake() override;

private:
    void OnGamePlayStarted();
};
