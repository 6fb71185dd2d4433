#pragma once
#include "engine/core/Event.h"

// The channels of the level's screens that the flow below them listens to: the game-over card's two
// answers and the end of the level transition. The screens raise them; the flow hears them here
// without including the screens.
class GameOverScreenChannels {
public:
    static inline Engine::Event<> OnDismiss{"GameOverScreen.OnDismiss"};
    static inline Engine::Event<> OnRevive{"GameOverScreen.OnRevive"};
};

class LevelTransitionChannels {
public:
    static inline Engine::Event<> OnTransitionOutFinished{"LevelTransitionUI.OnTransitionOutFinished"};
};
