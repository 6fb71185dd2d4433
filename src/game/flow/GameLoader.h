#pragma once
#include "engine/core/Component.h"

// Enters play: when its scene starts, loads the level scene of the saved level number.
class GameLoader final : public Engine::Component {
    VELMORA_COMPONENT(GameLoader)
protected:
    void Start() override;
};
