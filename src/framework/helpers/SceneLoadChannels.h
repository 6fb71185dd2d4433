#pragma once
#include "engine/core/Event.h"

// The scene system's notice that a load is about to start, declared below the services that clear
// their scene-bound state on it (the pools), so they hear it without including the scene system.
class SceneSystemChannels {
public:
    static inline Engine::Event<> OnSceneStartLoading{"SceneSystem.OnSceneStartLoading"};
};
